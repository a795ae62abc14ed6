/*
 * Checks, in exact order, what CustomAnalytics reports for ads, fights, eggs and upgrades. Some
 * tests drive the whole path, from a button press or an AdsManager through the scripted network to
 * the recorded events; others call the reporting methods directly. Taking events empties the
 * recorder, so a comparison covers what was sent since the previous take. Level and balance come
 * from the in-memory store and the event time from the manual clock, so a test sets these before
 * the call that sends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/SavableValue.h"
#include "tests/monetization/MonetizationFixture.h"

namespace Pelotrix::Testing {
namespace {

using ::Ads::AdsType;
using ::Ads::CustomAnalytics;
using ::Ads::PlacementType;

class CustomAnalyticsTest : public MonetizationTest {
protected:
    // The base set-up has to run first, since it binds the store and resets the services; the
    // clock is then fixed at one known moment.
    void SetUp() override {
        MonetizationTest::SetUp();
        clock().SetNow(*ParseLocalDateTime("2026-03-05 14:07:09"));
    }
    // The moment set in SetUp, written in the event format. The two must change together, or the
    // comparisons that use kTime fail.
    static constexpr const char* kTime = "event_time=05.03.2026 14:07:09";
};

// Needs no engine or scene, because FormatEventTime depends on its argument alone. The leap-day
// row shows the zero padding: month 2, hour 9, minute 5 and second 1 become 02, 09, 05 and 01. The
// New Year row shows midnight as 00.
TEST(CustomAnalyticsEventTime, TwoDigitFieldsOnTheTwentyFourHourClockAndAFourDigitYear) {
    const struct {
        const char* moment;
        const char* text;
    } cases[] = {
        {"2026-03-05 14:07:09", "05.03.2026 14:07:09"},
        {"2026-12-31 23:59:59", "31.12.2026 23:59:59"},
        {"2027-01-01 00:00:00", "01.01.2027 00:00:00"},
        {"2024-02-29 09:05:01", "29.02.2024 09:05:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomAnalytics::FormatEventTime(*ParseLocalDateTime(c.moment)), c.text) << c.moment;
}

TEST_F(CustomAnalyticsTest, TheRewardedSequenceFromThePressToTheGrantedReward) {
    MakeAnalytics();
    MakeManager();
    // Fill is switched on before StartAds, so that the first loads find an ad and the press has
    // one to show.
    network->SetFill(true);
    RewardButton button = MakeRewardButton("Coins", RWType::EggBonus, PlacementType::Coins);
    StartAds();
    // Drops whatever start-up reported, so the next comparison begins at the press.
    TakeEvents();
    button.button->onClick.Invoke();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                "analytics ad action=loaded ad_type=rewarded network= placement=None",
                                "analytics rv_start_Coins",
                                "analytics ad action=show ad_type=rewarded network= placement=Coins",
                            }));
    // Ends the ad with its reward. The ad event and its design event come first, then the pair
    // that the granted egg bonus reports. The store is still empty, hence level 0 and balance 0.
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{
                  "analytics ad action=reward_received ad_type=rewarded network= placement=Coins",
                  "analytics rv_Coins",
                  std::string("attribution Ad_watched dna_level=0 ad_type=egg_bonus_reward "
                              "currency_balance=0 ") +
                      kTime,
                  "analytics egg_bonus_earned",
              }));
}

TEST_F(CustomAnalyticsTest, AnInterstitialAtALocationStartWhenReadyAndWhenNot) {
    MakeAnalytics();
    Ads::AdsManager& manager = MakeManager(60);
    network->SetFill(true);
    StartAds();
    // One second more than the 60-second cooldown given to the manager, so the interstitial may be
    // shown.
    Seconds(61);
    // Puts the clock back to the moment in kTime after the 61 seconds of frames.
    clock().SetNow(*ParseLocalDateTime("2026-03-05 14:07:09"));
    TakeEvents();
    network->SetFill(false);  // the next interstitial, asked for at the show, does not fill
    manager.ShowInterstitial();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                "analytics ad action=loaded ad_type=interstitial network= placement=None",
                                "analytics inter_start",
                                "analytics ad action=show ad_type=interstitial network= placement=Lose",
                                std::string("attribution Ad_watched dna_level=0 ad_type=interstitial "
                                            "currency_balance=0 ") +
                                    kTime,
                            }));
    ASSERT_TRUE(network->ClickShownAd());
    ASSERT_TRUE(network->EndShownAd(false));
    EXPECT_TRUE(TakeEvents().empty());  // clicks and closes report nothing

    // Waits out the cooldown again, so that the missing ad is what stops this show. The loaded
    // line is still reported, which means it marks the attempt and does not prove that an ad was
    // ready.
    Seconds(61);
    manager.ShowInterstitial();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                "analytics ad action=loaded ad_type=interstitial network= placement=None"}));
}

// Sends three events with store changes in between. The first carries level 0 although 7 is stored
// afterwards, and the balance goes from 1250 to -40 between the other two, so a value cached at
// start-up or at the first event would fail here.
TEST_F(CustomAnalyticsTest, SharedValuesComeFromTheStoreAtTheMomentOfSending) {
    CustomAnalytics& analytics = MakeAnalytics();
    analytics.FightResult("Victory");
    store.SetInt("dnaLevel", 7);
    // The balance is kept as an encoded string holding a boxed 32-bit integer, unlike the level,
    // which is a plain integer.
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{1250}));
    clock().SetNow(*ParseLocalDateTime("2026-11-20 08:30:00"));
    analytics.EggReceived(MobType::Owl, true);
    // A negative balance is reported as it is, not raised to zero.
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{-40}));
    analytics.ShowInter();
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{
                  std::string("attribution Fight_result dna_level=0 result=Victory ") + kTime,
                  "attribution Egg_received monster_type=Owl dna_level=7 currency_balance=1250 "
                  "event_time=20.11.2026 08:30:00",
                  "attribution Ad_watched dna_level=7 ad_type=interstitial currency_balance=-40 "
                  "event_time=20.11.2026 08:30:00",
              }));
}

TEST_F(CustomAnalyticsTest, AFreshInstallReportsLevelAndBalanceZeroAndWritesNothing) {
    CustomAnalytics& analytics = MakeAnalytics();
    analytics.FightResult("Defeat");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                std::string("attribution Fight_result dna_level=0 result=Defeat ") + kTime}));
    analytics.EggBonusEvent();
    // Takes the raw events instead of the text lines, to look at single parameters. For
    // Ad_watched, index 0 is the level, 1 the ad type and 2 the balance.
    auto events = AnalyticsService::TakeRecorded();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].params[0], (std::pair<std::string, std::string>{"dna_level", "0"}));
    EXPECT_EQ(events[0].params[2], (std::pair<std::string, std::string>{"currency_balance", "0"}));
    // Reading absent values must not create their keys, so the store is still empty after both
    // reports.
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(CustomAnalyticsTest, AnUnreadableStoredBalanceIsReportedAsZero) {
    CustomAnalytics& analytics = MakeAnalytics();
    // Text that cannot be decoded as a boxed integer. The event must still go out, and the stored
    // text must stay as it was.
    store.SetString("coins_", "not a stream");
    analytics.ShowInter();
    auto events = AnalyticsService::TakeRecorded();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params[2].second, "0");
    EXPECT_EQ(store.GetString("coins_"), "not a stream");
}

// The first argument becomes item_upgrade_count and the second upgrade_level. They differ here, 5
// and 3, so swapping them would show.
TEST_F(CustomAnalyticsTest, UpgradeDoneNamesTheStrandAndItsCountsWithTheBuildVersion) {
    CustomAnalytics& analytics = MakeAnalytics();
    store.SetInt("dnaLevel", 2);
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{90}));
    // The fifth strand since the last egg, the third Love one.
    analytics.UpgradeDone(5, 3, DNAType::Love);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{std::string("attribution upgrade_done dna_level=2 "
                                                                  "upgrade_type=Love currency_balance=90 "
                                                                  "upgrade_level=3 build_version=") +
                                                      PELOTRIX_VERSION + " item_upgrade_count=5 " + kTime}));
}

TEST_F(CustomAnalyticsTest, AdEventsAndTheirDesignEventsByKindAndPlacement) {
    CustomAnalytics& analytics = MakeAnalytics();
    // Passes false for availability and still expects action=loaded, so the recorded event does
    // not reveal the flag.
    analytics.AdsAvailable(AdsType::rewarded, PlacementType::ExtraMoves, false);
    // An interstitial start sends a plain inter_start, whereas a rewarded start adds the
    // placement, as in rv_start_LoseWheel. At a start the design event precedes the ad event; for
    // a watched ad it follows.
    analytics.AdsStarted(AdsType::interstitial, PlacementType::BuyBooster);
    analytics.AdsStarted(AdsType::rewarded, PlacementType::LoseWheel);
    analytics.AdsWatched(AdsType::rewarded, PlacementType::DailyX2);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{
                  "analytics ad action=loaded ad_type=rewarded network= placement=ExtraMoves",
                  "analytics inter_start",
                  "analytics ad action=show ad_type=interstitial network= placement=BuyBooster",
                  "analytics rv_start_LoseWheel",
                  "analytics ad action=show ad_type=rewarded network= placement=LoseWheel",
                  "analytics ad action=reward_received ad_type=rewarded network= placement=DailyX2",
                  "analytics rv_DailyX2",
              }));
}

TEST_F(CustomAnalyticsTest, TheFirstInstanceStaysAcrossLocationsAndALaterOneRemovesItself) {
    // This scene builds nothing, so an instance found after loading it must have come from the
    // previous scene.
    engine.RegisterScene(1, [](Scene&) {});
    CustomAnalytics& first = MakeAnalytics("First");
    MakeAnalytics("Second");
    // Gives the second object a frame to be removed before it is looked up by name.
    engine.RunFrame();
    EXPECT_EQ(CustomAnalytics::Analytics.Get(), &first);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    engine.LoadSceneNow(1);
    // Comparing addresses shows that the same component survived the scene change and was not
    // replaced by an equal one.
    EXPECT_EQ(CustomAnalytics::Analytics.Get(), &first);
    EXPECT_TRUE(AnalyticsService::IsInitialized());
    EXPECT_TRUE(AttributionService::IsStarted());
}

}  // namespace
}  // namespace Pelotrix::Testing
