/*
 * Writes events to a file as JSON lines. Send first drops attribution events unless
 * StartAttribution accepted a key, then opens the file on the first event that gets through, and
 * appends and flushes. The flags _attributionOn and _openFailed carry those decisions from call to
 * call.
 */
#include "platform/analytics/EventSink.h"

#include <nlohmann/json.hpp>

#include "platform/ads/ServiceSettings.h"
#include "platform/core/Debug.h"

namespace Pelotrix {

std::string ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    // An array of pairs keeps repeated keys, which a JSON object would merge.
    for (const auto& [key, value] : event.params)
        params.push_back(nlohmann::ordered_json::array({key, value}));
    nlohmann::ordered_json json{
        {"service", event.service}, {"name", event.name}, {"params", std::move(params)}};
    return json.dump();
}

OutboxEventSink::OutboxEventSink(std::filesystem::path path) : _path(std::move(path)) {}

void OutboxEventSink::StartAttribution(const std::string& developerKey) {
    _attributionOn = ServiceSettings::IsDevKeyShape(developerKey);
    if (!_attributionOn)
        Debug::LogError(
            "Attribution: the developer key is missing or malformed; attribution events are dropped");
}

void OutboxEventSink::Send(const AnalyticsEvent& event) {
    if (event.service == "attribution" && !_attributionOn)
        return;
    if (!_out.is_open()) {
        if (_openFailed)
            return;
        _out.open(_path, std::ios::app);
        if (!_out) {
            // Later events return at the check above, so there is one log line and no second
            // attempt to open.
            _openFailed = true;
            Debug::LogError("Analytics: cannot open the outbox " + _path.string() + "; events are dropped");
            return;
        }
    }
    _out << ToJsonLine(event) << '\n';
    _out.flush();
}

}  // namespace Pelotrix
