#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace Pelotrix {

// One event as it leaves the game: the service it goes to ("analytics" or "attribution"),
// its name and its text parameters in the order they were given.
struct AnalyticsEvent {
    std::string service;
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;

    bool operator==(const AnalyticsEvent&) const = default;
};

// {"service":..,"name":..,"params":[[k,v],...]} on one line.
std::string ToJsonLine(const AnalyticsEvent& event);

// Where the analytics and attribution services deliver their events. Both services share one
// sink, so the order of events across them is kept.
class EventSink {
public:
    virtual ~EventSink() = default;
    // The attribution service starts with the account's developer key. A sink that cannot
    // use the key drops the attribution events that follow.
    virtual void StartAttribution(const std::string& /*developerKey*/) {}
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// Keeps every event in order (tests and the `events` query).
class RecordingEventSink final : public EventSink {
public:
    void Send(const AnalyticsEvent& event) override { _events.push_back(event); }
    // Everything sent since the last call, oldest first.
    std::vector<AnalyticsEvent> TakeEvents() { return std::exchange(_events, {}); }
    const std::vector<AnalyticsEvent>& events() const { return _events; }

private:
    std::vector<AnalyticsEvent> _events;
};

// The play build's delivery: each event appended as one JSON line to a local outbox file and
// flushed at once. A file that cannot be opened is reported once in the log (by its path) and
// the events are dropped. Attribution events need a well-formed developer key: without one
// they are dropped, with one log line that names the setting and not its value.
class OutboxEventSink final : public EventSink {
public:
    static constexpr const char* kFileName = "analytics-outbox.jsonl";

    explicit OutboxEventSink(std::filesystem::path path);

    void StartAttribution(const std::string& developerKey) override;
    void Send(const AnalyticsEvent& event) override;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    std::ofstream _out;
    bool _openFailed = false;
    bool _attributionOn = false;
};

}  // namespace Pelotrix
