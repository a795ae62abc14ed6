/*
 * Follows the repair popup from a tap on a broken incubator to its outcomes: a purchase for 1000
 * coins, a rewarded video, or closing without a repair. Each test builds the full location, breaks
 * an incubator through the crash scheduler and presses the real buttons, then compares the
 * incubator's state, the scheduler's broken count and the coin balance, which have to agree.
 * Videos run on a scripted ad network that the test fills and ends itself, so a reward arrives
 * exactly when the test says so.
 */
#include "incubation/FixPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "IncubationFixture.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;
using Incubator::IncubatorStates;

class FixPopupTest : public IncubationTest {
protected:
    // Opens the location with Incubator1 broken (a crash applied) and its popup open.
    void OpenOnBroken(int32_t balance) {
        // Stored before the location is built, so that its coin counter starts from this balance.
        SetStoredCoins(balance);
        OpenLocation();
        // The crash goes to the first unbroken incubator, so on a fresh store it breaks
        // Incubator1, the one tapped next.
        Crashes().DestroyIncubator();
        OpenPopupOn(1);
    }
    void OpenPopupOn(int index) {
        Tap(index);
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on with
        // the popup closed.
        ASSERT_TRUE(Popup().IsOpen());
        engine->RunFrame();  // the popup's buttons have started
    }
    // Plays one rewarded video from the press to its end. A video must already be loaded, so call
    // FillAds first; another FillAds is needed before the next video.
    void WatchVideo(const char* button, bool withReward) {
        ButtonNamed(button).onClick.Invoke();
        ASSERT_EQ(network->adOnScreen(), AdFormat::Rewarded) << button;
        engine->RunFrames(30);
        ASSERT_TRUE(network->EndShownAd(withReward));
    }
};

TEST_F(FixPopupTest, StartsClosedShowingThePrice) {
    OpenLocation();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Popup().costTextMesh->text, "1000");
}

TEST_F(FixPopupTest, TheBuyButtonIsOfferedExactlyWhenTheCoinsCoverThePrice) {
    // 999 and 1000 sit on either side of the price, so the comparison has to include equality; a
    // negative balance must not enable the button either.
    for (auto [balance, offered] :
         {std::pair{999, false}, std::pair{1000, true}, std::pair{0, false}, std::pair{-5, false}}) {
        OpenOnBroken(balance);
        EXPECT_EQ(ButtonNamed("FixBuyButton").interactable, offered) << balance;
        LeaveLocation();
        Crashes().GetAmountOfCrashes();
    }
}

TEST_F(FixPopupTest, BuyingSpendsThePriceThroughTheCounterAndRepairs) {
    int fixed = 0;
    std::vector<int32_t> announced;
    Subscription fixedSub(CrashIncubators::OnIncubatorFixed, [&] { ++fixed; });
    OpenOnBroken(1500);
    // Subscribed only after the location is open, so the list holds what the purchase announces: a
    // single 500, from 1500 - 1000.
    Subscription coinsSub(DNAMain::Counter::OnCoinsAmountChanged,
                          [&](int32_t coins) { announced.push_back(coins); });
    // Drops the haptic of the tap that opened the popup; otherwise the last check would pass
    // without the purchase playing any.
    Haptics::TakePlayed();
    ButtonNamed("FixBuyButton").onClick.Invoke();
    EXPECT_EQ(DNAMain::Counter::instance->Coins(), 500);
    EXPECT_EQ(StoredCoins(), 500);
    EXPECT_EQ(GameObject::Find("CoinsText")->GetComponent<Text>()->text, "500");
    EXPECT_EQ(announced, std::vector<int32_t>{500});
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
    EXPECT_EQ(fixed, 1);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_FALSE(Haptics::TakePlayed().empty());
}

TEST_F(FixPopupTest, AVideoRepairsOnlyOnceTheAdsManagerReportsItsReward) {
    // One coin short of the price, so buying is ruled out and only the video can explain the
    // repair.
    SetStoredCoins(999);
    OpenLocation();
    FillAds();
    Crashes().DestroyIncubator();
    OpenPopupOn(1);
    ASSERT_FALSE(ButtonNamed("FixBuyButton").interactable);

    ButtonNamed("FixRewardButton").onClick.Invoke();
    ASSERT_EQ(network->adOnScreen(), AdFormat::Rewarded);
    engine->RunFrames(120);  // the video plays: nothing is granted yet
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_TRUE(Popup().IsOpen());

    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(StoredCoins(), 999);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(FixPopupTest, AVideoWithoutItsRewardRepairsNothing) {
    struct Case {
        const char* name;
        bool fill;
        bool endWithReward;
    };
    // The case without a video has to come first: FillAds leaves the network filling every later
    // load, and a video would then be available.
    for (Case c : {Case{"no video loaded", false, false}, Case{"closed before the reward", true, false}}) {
        OpenOnBroken(0);
        if (c.fill)
            FillAds();
        ButtonNamed("FixRewardButton").onClick.Invoke();
        if (c.fill)
            ASSERT_TRUE(network->EndShownAd(c.endWithReward)) << c.name;
        else
            EXPECT_FALSE(network->adOnScreen().has_value()) << c.name;
        // Gives a late or repeated grant some frames to arrive before the incubator is checked.
        engine->RunFrames(10);
        EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken) << c.name;
        EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 1) << c.name;
        LeaveLocation();
        Crashes().ReduceAmountOfCrashedIncubators();
        network->SetFill(false);
    }
}

TEST_F(FixPopupTest, EachRewardReachesOnlyTheComponentThatOwnsItsKind) {
    store.SetString("Incubator2_egg", Utils::EncodeStored(MakeEgg(Rare::Rare)));
    // 5000 s leave room for the 1800 s reward: about 3200 s remain, so Incubator2 is still
    // counting when the repair video is tested.
    store.SetString("Incubator2_timer", Utils::EncodeBoxed(5000.0f));
    store.SetString("Incubator2_state", Utils::EncodeStored(IncubatorStates::Filled));
    OpenLocation();
    FillAds();
    Crashes().DestroyIncubator();  // Incubator1, the first unbroken one
    ASSERT_EQ(Inc(1).State(), IncubatorStates::Broken);
    // Read after FillAds, which runs frames until a video is loaded and so uses up some of the
    // remaining time.
    float left = Inc(2).timer()->RemainingSeconds();

    // The time reward shortens the counting incubator and leaves the broken one broken.
    WatchVideo("SpeedUpButton", true);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    float afterSpeedUp = Inc(2).timer()->RemainingSeconds();
    EXPECT_NEAR(afterSpeedUp, left - 1800, 1.0f);

    // The repair reward repairs and takes no time off.
    FillAds();
    OpenPopupOn(1);
    WatchVideo("FixRewardButton", true);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    // The tolerance of 1 s covers the frames spent loading and watching; a second time reward
    // would be off by 1800.
    EXPECT_NEAR(Inc(2).timer()->RemainingSeconds(), afterSpeedUp, 1.0f);
}

// A repair video that could not be shown leaves its button waiting; a later speed-up video,
// watched after the popup was closed, pays its own reward and repairs nothing.
TEST_F(FixPopupTest, AClosedPopupsUnshownVideoDoesNotShareALaterReward) {
    store.SetString("Incubator2_egg", Utils::EncodeStored(MakeEgg(Rare::Rare)));
    store.SetString("Incubator2_timer", Utils::EncodeBoxed(5000.0f));
    OpenOnBroken(0);
    ButtonNamed("FixRewardButton").onClick.Invoke();  // nothing loaded: no video
    ASSERT_FALSE(network->adOnScreen().has_value());
    ButtonNamed("FixCloseButton").onClick.Invoke();
    ASSERT_FALSE(Popup().IsOpen());

    // Videos become available only now, while the closed popup's earlier request is still
    // unanswered, which is the moment it could wrongly claim a reward.
    FillAds();
    float left = Inc(2).timer()->RemainingSeconds();
    WatchVideo("SpeedUpButton", true);
    EXPECT_NEAR(Inc(2).timer()->RemainingSeconds(), left - 1800, 1.0f);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 1);
}

TEST_F(FixPopupTest, ARepeatedGrantRepairsOnce) {
    OpenOnBroken(0);
    Crashes().DestroyIncubator();  // Incubator2 broken too, the popup still for Incubator1
    // Raises the grant directly, without an ad. The first one repairs Incubator1 and lowers the
    // count from 2 to 1; the second must not fall through to Incubator2, which is broken as well.
    RWButton::OnRWPressed.Raise(RWType::FixIncubator);
    RWButton::OnRWPressed.Raise(RWType::FixIncubator);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Broken);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 1);
}

TEST_F(FixPopupTest, ClosingLeavesTheIncubatorBroken) {
    for (const char* close : {"FixCloseButton", "FixBackdrop"}) {
        // With 5000 coins the repair is affordable, so an unchanged balance shows that closing
        // does not buy.
        OpenOnBroken(5000);
        ButtonNamed(close).onClick.Invoke();
        EXPECT_FALSE(Popup().IsOpen()) << close;
        EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken) << close;
        EXPECT_EQ(StoredCoins(), 5000) << close;
        LeaveLocation();
        Crashes().ReduceAmountOfCrashedIncubators();
    }
}

TEST_F(FixPopupTest, ARepairedCountingIncubatorResumesWithItsGlow) {
    SetStoredCoins(2000);
    PlaceEgg(Rare::Uncommon);
    Crashes().DestroyIncubator();
    Run(5);
    float left = Inc(1).timer()->RemainingSeconds();
    Tap(1);
    ButtonNamed("FixBuyButton").onClick.Invoke();
    // The egg stayed inside while the incubator was broken, so the repair leads back to Filled,
    // not to Empty as for an incubator without an egg.
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    EXPECT_TRUE(Inc(1).light->IsPlaying());
    EXPECT_EQ(StoredCoins(), 1000);
    // The remaining time falls in whole seconds: 1.05 s contain one full step, hence exactly 1
    // less.
    Run(1.05);
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), left - 1);
}

// Every haptic of the location goes through the vibration manager: with the setting off (or
// never written) a tap, an open, a close and a repair play nothing.
TEST_F(FixPopupTest, HapticsFollowTheVibrationSetting) {
    struct Case {
        const char* name;
        std::optional<int32_t> setting;
        bool plays;
    };
    for (Case c : {Case{"on", 1, true}, Case{"off", 0, false}, Case{"never set", std::nullopt, false},
                   Case{"other value", 2, false}}) {
        // SetUp has already written 1, so the "never set" case must delete the key. This comes
        // before the location opens, so each case starts with its own setting.
        if (c.setting)
            store.SetInt("vibration", *c.setting);
        else
            store.DeleteKey("vibration");
        OpenOnBroken(5000);
        Haptics::TakePlayed();
        // Closing leaves Incubator1 broken, so the tap that follows opens the same popup again for
        // the purchase.
        ButtonNamed("FixCloseButton").onClick.Invoke();
        Tap(1);
        ButtonNamed("FixBuyButton").onClick.Invoke();
        std::vector<HapticPattern> played = Haptics::TakePlayed();
        // The close, the tap, then the purchase: its close, the repair and the repair's close.
        if (c.plays)
            EXPECT_EQ(played, std::vector<HapticPattern>(5, HapticPattern::SoftImpact)) << c.name;
        else
            EXPECT_TRUE(played.empty()) << c.name;
        EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty) << c.name;  // the repair itself stands
        LeaveLocation();
    }
}

}  // namespace
}  // namespace Pelotrix::Testing
