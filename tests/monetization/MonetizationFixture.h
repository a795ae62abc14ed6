#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/AdsListener.h"
#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "monetization/RWButton.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace Pelotrix::Testing {

// "service name k=v k=v ..." : one line per event, for comparing whole sequences.
inline std::string Describe(const AnalyticsEvent& event) {
    std::string line = event.service + " " + event.name;
    // Parameters keep the order they were sent in, so a comparison also fixes that order. An empty
    // value leaves the bare key, as in "network=", and an event without parameters is just
    // "analytics rv_Coins".
    for (const auto& [key, value] : event.params)
        line += " " + key + "=" + value;
    return line;
}

inline std::vector<std::string> Describe(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> lines;
    for (const AnalyticsEvent& event : events)
        lines.push_back(Describe(event));
    return lines;
}

// Grants one reward kind, as the owners of the kinds do: listens while enabled and acts only
// on its own kind.
class RewardOwner : public Component {
public:
    RWType kind = RWType::SubtractTime;
    // Keeps adding up until a test sets it back to 0.
    int granted = 0;
    std::vector<std::string>* order = nullptr;  // notes "granted" when it grants

protected:
    void OnEnable() override {
        // The handler reads kind when a reward is announced, not when it connects, so MakeOwner
        // may set the kind after adding the component.
        _pressed.Connect(RWButton::OnRWPressed, [this](RWType type) {
            if (type != kind)
                return;
            ++granted;
            if (order != nullptr)
                order->push_back("granted");
        });
    }
    // Ends the subscription, whose handler holds a pointer to this component.
    void OnDisable() override { _pressed.Reset(); }

private:
    Subscription _pressed;
};

// An engine with a manual clock, an in-memory store, the scripted ad network (no fill) and a
// recording event sink, fresh for every test.
class MonetizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Bind(&store);
        network = dynamic_cast<ScriptedAdNetwork*>(&AdMediation::network());
        AnalyticsService::SetSink(nullptr);
        AdMediation::Attach(engine);
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        AnalyticsService::SetSink(nullptr);
        Time::SetTimeScale(1);
    }

    // The unchecked cast relies on the engine running on a ManualClock.
    ManualClock& clock() { return static_cast<ManualClock&>(engine.clock()); }

    ::Ads::CustomAnalytics& MakeAnalytics(const std::string& name = "Analytics") {
        return engine.scene().CreateObject(name).AddComponent<::Ads::CustomAnalytics>();
    }
    Ads::AdsManager& MakeManager(float cooldown = 60, const std::string& name = "AdsManager") {
        auto& manager = engine.scene().CreateObject(name).AddComponent<Ads::AdsManager>();
        manager.interAd = "00000000000000a1";
        manager.rewardedAd = "00000000000000b2";
        manager.bannerAd = "00000000000000c3";
        // The cooldown between interstitials, in seconds; tests wait one second longer than this
        // before a show.
        manager.adsTimerOffset = cooldown;
        return manager;
    }
    // Plain pointers to one scene object and its components, which the scene owns; they are valid
    // as long as that object exists.
    struct RewardButton {
        GameObject* object;
        Button* button;
        RWButton* rw;
        Ads::AdsListener* listener;
    };
    RewardButton MakeRewardButton(const std::string& name, RWType kind, ::Ads::PlacementType placement) {
        GameObject& object = engine.scene().CreateObject(name);
        Button& button = object.AddComponent<Button>();
        RWButton& rw = object.AddComponent<RWButton>();
        rw.type = kind;
        auto& listener = object.AddComponent<Ads::AdsListener>();
        listener.placementType = placement;
        return {&object, &button, &rw, &listener};
    }
    RewardOwner& MakeOwner(RWType kind, std::vector<std::string>* order = nullptr) {
        auto& owner = engine.scene().CreateObject("Owner").AddComponent<RewardOwner>();
        owner.kind = kind;
        owner.order = order;
        return owner;
    }

    // Runs frames until the manager's SDK has started and its first loads have completed.
    void StartAds() {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // failure recorded.
        engine.RunFrames(3);
        ASSERT_TRUE(AdMediation::IsInitialized());
    }
    void Seconds(double seconds) { engine.RunFor(seconds); }
    // Empties the recorder, so a second call returns just what came in between.
    std::vector<std::string> TakeEvents() { return Describe(AnalyticsService::TakeRecorded()); }

    // Declared before the engine and therefore destroyed after it.
    MemoryStore store;
    Engine engine;
    ScriptedAdNetwork* network = nullptr;
};

}  // namespace Pelotrix::Testing
