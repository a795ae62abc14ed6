/*
 * Turns calls from the game into AnalyticsEvent values and hands them to one sink shared by both
 * services. Slot owns that sink and is never left null, so sink() can dereference it unchecked.
 * Attribution needs an order of calls: SetSink, then Initialize with the key, then Start, because
 * SetSink clears the stored key and Start passes it on. Sending checks neither service's flag;
 * dropping events is left to the sink.
 */
#include "platform/analytics/AnalyticsService.h"

namespace Pelotrix {

std::string_view AdEventActionName(AdEventAction action) {
    switch (action) {
        case AdEventAction::Loaded:
            return "loaded";
        case AdEventAction::Show:
            return "show";
        case AdEventAction::RewardReceived:
            return "reward_received";
    }
    return "unknown";
}

std::string_view AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::RewardedVideo:
            return "rewarded";
        case AdEventType::Interstitial:
            return "interstitial";
    }
    return "unknown";
}

std::unique_ptr<EventSink>& AnalyticsService::Slot() {
    static std::unique_ptr<EventSink> slot = std::make_unique<RecordingEventSink>();
    return slot;
}

EventSink& AnalyticsService::sink() {
    return *Slot();
}

void AnalyticsService::SetSink(std::unique_ptr<EventSink> sink) {
    // The old sink is destroyed here, so references taken earlier from sink() or Use no longer
    // hold.
    Slot() = sink ? std::move(sink) : std::make_unique<RecordingEventSink>();
    _initialized = false;
    AttributionService::_started = false;
    AttributionService::_developerKey.clear();
}

std::vector<AnalyticsEvent> AnalyticsService::TakeRecorded() {
    if (auto* recording = dynamic_cast<RecordingEventSink*>(Slot().get()))
        return recording->TakeEvents();
    return {};
}

void AnalyticsService::Initialize() {
    _initialized = true;
}

void AnalyticsService::NewDesignEvent(const std::string& eventName) {
    sink().Send(AnalyticsEvent{"analytics", eventName, {}});
}

void AnalyticsService::NewAdEvent(AdEventAction action, AdEventType type, const std::string& adNetwork,
                                  const std::string& placement) {
    sink().Send(AnalyticsEvent{"analytics",
                               "ad",
                               {{"action", std::string(AdEventActionName(action))},
                                {"ad_type", std::string(AdEventTypeName(type))},
                                {"network", adNetwork},
                                {"placement", placement}}});
}

void AttributionService::Initialize(const std::string& developerKey) {
    _developerKey = developerKey;
}

void AttributionService::Start() {
    // A second Start does nothing until SetSink resets the flag, so an installed sink gets the key
    // once at most.
    if (_started)
        return;
    _started = true;
    // Without an earlier Initialize the key is empty, which OutboxEventSink rejects.
    AnalyticsService::sink().StartAttribution(_developerKey);
    _developerKey.clear();
}

void AttributionService::SendEvent(const std::string& eventName, const Parameters& values) {
    AnalyticsService::sink().Send(AnalyticsEvent{"attribution", eventName, values});
}

}  // namespace Pelotrix
