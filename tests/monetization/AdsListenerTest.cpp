/*
 * Checks which reward button gets paid when a rewarded video ends. Pressing a button makes its
 * listener claim the next reward (isTrigger) and takes the claim from other enabled listeners. The
 * reward then goes to the owner of the claiming listener's kind, whichever press started the
 * video. The tests end videos with and without a reward and vary fill, scene and enabled state in
 * between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/monetization/MonetizationFixture.h"

namespace Pelotrix::Testing {
namespace {

using ::Ads::PlacementType;

class AdsListenerTest : public MonetizationTest {
protected:
    void SetUp() override {
        MonetizationTest::SetUp();
        MakeAnalytics();
        manager = &MakeManager();
        // Lets ad loads succeed by default; a test that needs a missing video turns fill off again
        // before StartAds.
        network->SetFill(true);
    }
    Ads::AdsManager* manager = nullptr;
};

// Follows the whole path from the click to the grant. The second owner shows that the reward is
// matched by kind, and the claim is dropped once it has been paid.
TEST_F(AdsListenerTest, TheButtonsClickStartsTheVideoAndItsRewardGoesToItsOwnKind) {
    RewardButton button = MakeRewardButton("Fix", RWType::FixIncubator, PlacementType::Coins);
    RewardOwner& fixOwner = MakeOwner(RWType::FixIncubator);
    RewardOwner& timeOwner = MakeOwner(RWType::SubtractTime);
    StartAds();
    button.button->onClick.Invoke();
    EXPECT_EQ(button.listener->adType(), "reward");
    EXPECT_TRUE(button.listener->isTrigger);
    ASSERT_EQ(network->adOnScreen(), AdFormat::Rewarded);
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(fixOwner.granted, 1);
    EXPECT_EQ(timeOwner.granted, 0);
    EXPECT_FALSE(button.listener->isTrigger);
}

// The claim moves at the press, so A's video pays B, and the analytics event carries B's
// placement, DailyX2, instead of A's Coins.
TEST_F(AdsListenerTest, PressingAThenBBeforeTheRewardPaysOnlyB) {
    RewardButton a = MakeRewardButton("A", RWType::EggBonus, PlacementType::Coins);
    RewardButton b = MakeRewardButton("B", RWType::TapIncomeBonus, PlacementType::DailyX2);
    RewardOwner& aOwner = MakeOwner(RWType::EggBonus);
    RewardOwner& bOwner = MakeOwner(RWType::TapIncomeBonus);
    StartAds();
    a.listener->ShowReward("reward");
    // A's video is on screen; B is pressed before any reward arrives (its video is not shown).
    b.listener->ShowReward("reward");
    EXPECT_FALSE(a.listener->isTrigger);
    EXPECT_TRUE(b.listener->isTrigger);
    // Drops the events of the two presses, so that events[0] is the first one the reward causes.
    TakeEvents();
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(aOwner.granted, 0);
    EXPECT_EQ(bOwner.granted, 1);
    auto events = TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "analytics ad action=reward_received ad_type=rewarded network= placement=DailyX2");
}

TEST_F(AdsListenerTest, AVideoClosedBeforeItsRewardPaysNothingAndTheListenerKeepsWaiting) {
    RewardButton button = MakeRewardButton("Egg", RWType::EggUpgrade, PlacementType::None);
    RewardOwner& owner = MakeOwner(RWType::EggUpgrade);
    StartAds();
    button.listener->ShowReward("reward");
    // Passing false closes the video without a reward, and only a reward clears the claim.
    ASSERT_TRUE(network->EndShownAd(false));
    EXPECT_EQ(owner.granted, 0);
    EXPECT_TRUE(button.listener->isTrigger);
    // The next video that pays (from any start) pays this waiting listener once.
    engine.RunFrame();
    // Goes straight to the manager, so no button is pressed and the claim can only come from the
    // earlier press.
    manager->ShowRewardedAd();
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(owner.granted, 1);
}

TEST_F(AdsListenerTest, AListenerWhoseVideoWasNotReadyWaitsUntilAnotherListenerStartsOne) {
    network->SetFill(false);
    RewardButton a = MakeRewardButton("A", RWType::EggBonus, PlacementType::Coins);
    RewardButton b = MakeRewardButton("B", RWType::MahjongMultiply, PlacementType::Lose);
    StartAds();
    a.listener->ShowReward("reward");
    EXPECT_FALSE(network->adOnScreen().has_value());
    EXPECT_TRUE(a.listener->isTrigger);
    // There is still no fill, so B gets no video either; the press alone moves the claim.
    b.listener->ShowReward("reward");
    EXPECT_FALSE(a.listener->isTrigger);
    EXPECT_TRUE(b.listener->isTrigger);
}

TEST_F(AdsListenerTest, AListenerOfAnUnloadedLocationNoLongerActsOnRewards) {
    engine.RegisterScene(1, [](Scene&) {});
    RewardButton button = MakeRewardButton("Old", RWType::SubtractTime, PlacementType::None);
    StartAds();
    button.listener->ShowReward("reward");
    engine.LoadSceneNow(1);
    // Created after the scene change, so it would be there to receive a grant if the old listener
    // still acted.
    RewardOwner& owner = MakeOwner(RWType::SubtractTime);
    TakeEvents();
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(owner.granted, 0);
    // The old listener must not report the reward to analytics either.
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AdsListenerTest, WhileDisabledAListenerKeepsItsClaimWhenAnotherIsPressed) {
    RewardButton a = MakeRewardButton("A", RWType::EggBonus, PlacementType::Coins);
    RewardButton b = MakeRewardButton("B", RWType::FixIncubator, PlacementType::Coins);
    StartAds();
    a.listener->ShowReward("reward");
    a.listener->SetEnabled(false);
    // SetTrigger claims without showing a video. The disabled A misses the announcement, so both
    // listeners hold a claim for now.
    b.listener->SetTrigger();
    EXPECT_TRUE(a.listener->isTrigger);  // not listening to OnRewardChanged while disabled
    a.listener->SetEnabled(true);
    // B already holds the claim, yet claiming again is announced again, and this time A hears it.
    b.listener->SetTrigger();
    EXPECT_FALSE(a.listener->isTrigger);
}

}  // namespace
}  // namespace Pelotrix::Testing
