/*
 * Turns game moments into named events for two services: ad and design events go to the analytics
 * service, and events with text parameters go to the attribution service. Awake claims the static
 * Analytics reference that callers reach the instance through, and starts both services before
 * anything is sent. The bonus methods go through AdWatchedEvent and then add a design event of
 * their own. Level, balance and time are not kept here; static helpers fetch them afresh while an
 * event's parameter list is being built.
 */
#include "monetization/CustomAnalytics.h"

#include <chrono>
#include <cstdio>

#include "foundation/Counter.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

namespace Ads {

using namespace Pelotrix;

namespace {
// Anything other than interstitial counts as a rewarded video, so a kind added to AdsType would be
// reported as one until it gets its own case here.
AdEventType EventTypeOf(AdsType type) {
    return type == AdsType::interstitial ? AdEventType::Interstitial : AdEventType::RewardedVideo;
}

}  // namespace

void CustomAnalytics::Awake() {
    CustomAnalytics* current = Analytics.Get();
    if (current != nullptr && current != this) {
        // A duplicate leaves before the service calls below, so neither service is started a
        // second time.
        Object::Destroy(&gameObject());
        return;
    }
    // The reference is set before the services start, so an instance waking later finds it taken
    // and removes itself.
    Analytics = this;
    AttributionService::Initialize(devKey);
    AttributionService::Start();
    AnalyticsService::Initialize();
    Object::DontDestroyOnLoad(&gameObject());
}

void CustomAnalytics::OnDestroy() {
    // A duplicate is destroyed too, and without this test its end would clear the reference to the
    // instance still in use.
    if (Analytics.Get() == this)
        Analytics.Reset();
}

std::string CustomAnalytics::FormatEventTime(LocalDateTime moment) {
    using namespace std::chrono;
    // Splits the moment into a calendar day and the time since that day began. Flooring drops
    // fractions instead of rounding: 7 h 8 min 9.6 s into the day prints as 07:08:09, so the text
    // never runs ahead of the clock.
    auto day = floor<days>(moment);
    year_month_day date{day};
    hh_mm_ss time{floor<seconds>(moment - day)};
    char text[32];
    // The zero-padded widths keep the columns fixed: with a four-digit year the text is 19
    // characters plus the terminator, well within the 32 bytes.
    std::snprintf(text, sizeof text, "%02u.%02u.%04d %02d:%02d:%02d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string CustomAnalytics::EventTime() {
    return FormatEventTime(Engine::Current().clock().LocalNow());
}

std::string CustomAnalytics::DnaLevel() {
    KeyValueStore& store = Prefs::Get();
    int32_t level = store.HasKey(kDnaLevelKey) ? store.GetInt(kDnaLevelKey, 0) : 0;
    return std::to_string(level);
}

std::string CustomAnalytics::CurrencyBalance() {
    return std::to_string(DNAMain::Counter::StoredCoins());
}

void CustomAnalytics::AdsAvailable(AdsType type, PlacementType placementType, bool IsSuccess) {
    (void)IsSuccess;  // the service hears of the check, not of its outcome
    AnalyticsService::NewAdEvent(AdEventAction::Loaded, EventTypeOf(type), "", ToString(placementType));
}

void CustomAnalytics::AdsStarted(AdsType type, PlacementType placementType) {
    // Only the rewarded event name carries the placement: Coins gives "rv_start_Coins", while
    // interstitials share "inter_start" whatever their placement. The ad event below carries the
    // placement for both.
    if (type == AdsType::interstitial)
        AnalyticsService::NewDesignEvent("inter_start");
    else
        AnalyticsService::NewDesignEvent("rv_start_" + ToString(placementType));
    AnalyticsService::NewAdEvent(AdEventAction::Show, EventTypeOf(type), "", ToString(placementType));
}

void CustomAnalytics::AdsWatched(AdsType type, PlacementType placementType) {
    AnalyticsService::NewAdEvent(AdEventAction::RewardReceived, EventTypeOf(type), "",
                                 ToString(placementType));
    AnalyticsService::NewDesignEvent("rv_" + ToString(placementType));
}

// Shared by every watched-ad report. The balance is read during this call, so coins credited
// before it are already in the figure and coins credited later are not.
void CustomAnalytics::AdWatchedEvent(const std::string& adType) {
    AttributionService::SendEvent("Ad_watched", {{"dna_level", DnaLevel()},
                                                 {"ad_type", adType},
                                                 {"currency_balance", CurrencyBalance()},
                                                 {"event_time", EventTime()}});
}

// Unlike the bonus reports below, this one sends no design event.
void CustomAnalytics::ShowInter() {
    AdWatchedEvent("interstitial");
}

// The attribution service gets the bonus as the ad_type of "Ad_watched", the analytics service as
// an event name of its own. The two texts are separate literals, so renaming a bonus means
// changing both.
void CustomAnalytics::ReduceTimeBonusEvent() {
    AdWatchedEvent("reduce_time_bonus");
    AnalyticsService::NewDesignEvent("reduce_time_bonus_earned");
}

void CustomAnalytics::EggBonusEvent() {
    AdWatchedEvent("egg_bonus_reward");
    AnalyticsService::NewDesignEvent("egg_bonus_earned");
}

void CustomAnalytics::MultiplyBonusEvent() {
    AdWatchedEvent("multiply_bonus_reward");
    AnalyticsService::NewDesignEvent("multiply_bonus_earned");
}

// The word order differs between the two names here, so neither can be derived from the other.
void CustomAnalytics::MultiplyMahjongEvent() {
    AdWatchedEvent("mahjong_multiply_bonus");
    AnalyticsService::NewDesignEvent("multiply_mahjong_bonus_earned");
}

void CustomAnalytics::FixIncubatorEvent() {
    AdWatchedEvent("incubator_fix_bonus");
    AnalyticsService::NewDesignEvent("fix_incubator_bonus_earned");
}

void CustomAnalytics::EggUpgradeEvent() {
    AdWatchedEvent("egg_upgrade");
    AnalyticsService::NewDesignEvent("egg_upgrade_bonus_earned");
}

// Both counts are plain integers and easy to swap: countCurrent is sent as "upgrade_level",
// countWhole as "item_upgrade_count".
void CustomAnalytics::UpgradeDone(int32_t countWhole, int32_t countCurrent, DNAType type) {
    AttributionService::SendEvent("upgrade_done", {{"dna_level", DnaLevel()},
                                                   {"upgrade_type", ToString(type)},
                                                   {"currency_balance", CurrencyBalance()},
                                                   {"upgrade_level", std::to_string(countCurrent)},
                                                   {"build_version", PELOTRIX_VERSION},
                                                   {"item_upgrade_count", std::to_string(countWhole)},
                                                   {"event_time", EventTime()}});
}

void CustomAnalytics::EggReceived(MobType type, bool isUpgraded) {
    (void)isUpgraded;  // not part of the event
    AttributionService::SendEvent("Egg_received", {{"monster_type", ToString(type)},
                                                   {"dna_level", DnaLevel()},
                                                   {"currency_balance", CurrencyBalance()},
                                                   {"event_time", EventTime()}});
}

// The text is passed on unchanged, and this event carries no coin balance.
void CustomAnalytics::FightResult(const std::string& result) {
    AttributionService::SendEvent(
        "Fight_result", {{"dna_level", DnaLevel()}, {"result", result}, {"event_time", EventTime()}});
}

}  // namespace Ads
