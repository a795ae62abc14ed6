#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/EventSink.h"

namespace Pelotrix {

enum class AdEventAction { Loaded, Show, RewardReceived };
enum class AdEventType { RewardedVideo, Interstitial };

// "loaded", "show", "reward_received".
std::string_view AdEventActionName(AdEventAction action);
// "rewarded", "interstitial".
std::string_view AdEventTypeName(AdEventType type);

// The analytics service: design events (a name) and ad events. Events go to the shared sink
// as service "analytics"; an ad event is named "ad" with the parameters "action", "ad_type",
// "network" and "placement".
class AnalyticsService {
public:
    static void Initialize();
    static bool IsInitialized() { return _initialized; }
    static void NewDesignEvent(const std::string& eventName);
    static void NewAdEvent(AdEventAction action, AdEventType type, const std::string& adNetwork,
                           const std::string& placement);

    // The sink both services deliver to: a recording sink until the program installs another.
    static EventSink& sink();
    template <typename T, typename... Args>
    static T& Use(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& installed = *owned;
        SetSink(std::move(owned));
        return installed;
    }
    // Null restores a fresh recording sink. Either service starts uninitialised again.
    static void SetSink(std::unique_ptr<EventSink> sink);
    // What a recording sink kept since the last call; empty for other sinks.
    static std::vector<AnalyticsEvent> TakeRecorded();

private:
    friend class AttributionService;
    static std::unique_ptr<EventSink>& Slot();
    static inline bool _initialized = false;
};

// The attribution service: named events with text parameters, as service "attribution".
class AttributionService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // With the account's developer key and no conversion listener. The key is handed to the
    // sink when the service starts and kept nowhere else.
    static void Initialize(const std::string& developerKey);
    static void Start();
    static bool IsStarted() { return _started; }
    static void SendEvent(const std::string& eventName, const Parameters& values);

private:
    friend class AnalyticsService;
    static inline std::string _developerKey;
    static inline bool _started = false;
};

}  // namespace Pelotrix
