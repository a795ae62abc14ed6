#include "incubation/FixPopup.h"

#include <gtest/gtest.h>

#include "IncubationFixture.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;
using Incubator::IncubatorStates;

class FixPopupTest : public IncubationTest {
protected:
    // Opens the location with Incubator1 broken (a crash applied) and its popup open.
    void OpenOnBroken(int32_t balance) {
        coins = balance;
        OpenLocation();
        Crashes().DestroyIncubator();
        Tap(1);
        ASSERT_TRUE(Popup().IsOpen());
    }
    Button& ButtonNamed(const char* name) { return *GameObject::Find(name)->GetComponent<Button>(); }
};

TEST_F(FixPopupTest, StartsClosedShowingThePrice) {
    OpenLocation();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Popup().costTextMesh->text, "1000");
}

TEST_F(FixPopupTest, TheBuyButtonIsOfferedExactlyWhenTheCoinsCoverThePrice) {
    for (auto [balance, offered] : {std::pair{999, false}, std::pair{1000, true}, std::pair{0, false}}) {
        OpenOnBroken(balance);
        EXPECT_EQ(ButtonNamed("FixBuyButton").interactable, offered) << balance;
        LeaveLocation();
        Crashes().GetAmountOfCrashes();
    }
}

TEST_F(FixPopupTest, BuyingSpendsThePriceAndRepairs) {
    int fixed = 0;
    Subscription fixedSub(CrashIncubators::OnIncubatorFixed, [&] { ++fixed; });
    OpenOnBroken(1500);
    Haptics::TakePlayed();
    ButtonNamed("FixBuyButton").onClick.Invoke();
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
    EXPECT_EQ(fixed, 1);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_FALSE(Haptics::TakePlayed().empty());
}

TEST_F(FixPopupTest, AVideoRepairsWithoutCoins) {
    OpenOnBroken(999);
    ButtonNamed("FixRewardButton").onClick.Invoke();
    ASSERT_TRUE(pendingReward);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);  // not before the video pays out
    pendingReward();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(coins, 999);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(FixPopupTest, ARepeatedGrantRepairsOnce) {
    OpenOnBroken(0);
    Crashes().DestroyIncubator();  // Incubator2 broken too, the popup still for Incubator1
    ButtonNamed("FixRewardButton").onClick.Invoke();
    std::function<void()> grant = pendingReward;
    grant();
    grant();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Broken);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 1);
}

TEST_F(FixPopupTest, ClosingLeavesTheIncubatorBroken) {
    for (const char* close : {"FixCloseButton", "FixBackdrop"}) {
        OpenOnBroken(5000);
        ButtonNamed(close).onClick.Invoke();
        EXPECT_FALSE(Popup().IsOpen()) << close;
        EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken) << close;
        EXPECT_EQ(coins, 5000) << close;
        LeaveLocation();
        Crashes().ReduceAmountOfCrashedIncubators();
    }
}

TEST_F(FixPopupTest, ARepairedCountingIncubatorResumesWithItsGlow) {
    coins = 2000;
    PlaceEgg(Rare::Uncommon);
    Crashes().DestroyIncubator();
    Run(5);
    float left = Inc(1).timer()->RemainingSeconds();
    Tap(1);
    ButtonNamed("FixBuyButton").onClick.Invoke();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    EXPECT_TRUE(Inc(1).light->IsPlaying());
    Run(1.05);
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), left - 1);
}

}  // namespace
}  // namespace Pelotrix::Testing
