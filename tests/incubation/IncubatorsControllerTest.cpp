/*
 * Checks what acts on all four incubators together: where an arriving egg goes, which incubator a
 * crash breaks, and which ones the time reward shortens. Most tests put the incubators into chosen
 * states through the store, open the location so that the controller finds them, and then hand
 * over an egg, cause a crash or raise a reward. Crashes that happen while the location is closed
 * stay pending and are used up by the next opening.
 */
#include "incubation/IncubatorsController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "IncubationFixture.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;
using Incubator::IncubatorStates;

class IncubatorsControllerTest : public IncubationTest {
protected:
    // Writes the three keys an incubator is loaded from. It has to run before OpenLocation, and a
    // Filled one shows one second less than `seconds` once open, because its countdown ticks at
    // once.
    void Restore(int index, IncubatorStates state, float seconds) {
        std::string name = "Incubator" + std::to_string(index);
        store.SetString(name + "_egg", Utils::EncodeStored(MakeEgg(Rare::Rare)));
        store.SetString(name + "_timer", Utils::EncodeBoxed(seconds));
        store.SetString(name + "_state", Utils::EncodeStored(state));
    }
    // Takes the collected lines out of the log, so a second call no longer finds lines that were
    // there for the first.
    bool Logged(const std::string& line) {
        auto lines = Debug::TakeLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(IncubatorsControllerTest, AnArrivingEggGoesToTheFirstIncubatorWithoutOne) {
    PlaceEgg(Rare::Common);
    PlaceEgg(Rare::Common);
    EXPECT_FALSE(Inc(1).IsEmpty());
    EXPECT_FALSE(Inc(2).IsEmpty());
    EXPECT_TRUE(Inc(3).IsEmpty());
    EXPECT_EQ(DataSaver::Instance()->AmountOfFilledIncubators(), 2);
}

TEST_F(IncubatorsControllerTest, ABrokenEmptyIncubatorCountsAsFree) {
    store.SetString("Incubator1_state", Utils::EncodeStored(IncubatorStates::Broken));
    // Free means holding no egg, whatever the state, so the egg goes to the broken Incubator1 and
    // not to the working Incubator2. Its timer waits for the repair.
    PlaceEgg(Rare::Common);
    EXPECT_FALSE(Inc(1).IsEmpty());
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_TRUE(Inc(1).eggVisual->activeSelf());
    EXPECT_FALSE(Inc(1).timer()->IsRunning());
    EXPECT_TRUE(Inc(2).IsEmpty());
}

TEST_F(IncubatorsControllerTest, WithEveryIncubatorHoldingAnEggTheDepositStays) {
    // 500 s each, so that none of them becomes free while the test runs.
    for (int i = 1; i <= 4; ++i)
        Restore(i, IncubatorStates::Filled, 500);
    HandOver(Rare::Epic);
    OpenLocation();
    EXPECT_TRUE(DNAMain::DataTransferManager::instance()->HasSavedEgg());
}

TEST_F(IncubatorsControllerTest, PendingCrashesOnOpeningBreakIncubatorsInSceneOrder) {
    Restore(2, IncubatorStates::Filled, 500);
    LeaveLocation();
    // Both crashes come while the location is closed, so they add up as pending until it opens.
    Crashes().DestroyIncubator();
    Crashes().DestroyIncubator();
    Debug::TakeLines();
    OpenLocation();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);  // broken even though empty
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Broken);
    EXPECT_EQ(Inc(3).State(), IncubatorStates::Empty);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 2);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
    EXPECT_TRUE(Logged("Crashes: 2"));

    Run(3);
    // Opening started the countdown, which took its first second, before the crash paused it: 500
    // - 1 = 499, unchanged after three more seconds.
    EXPECT_FLOAT_EQ(Inc(2).timer()->RemainingSeconds(), 499);  // paused by the break
    EXPECT_EQ(TextOf(2), "Broken");
}

TEST_F(IncubatorsControllerTest, ACrashWhileOpenBreaksTheFirstUnbrokenIncubatorAtOnce) {
    Restore(1, IncubatorStates::Broken, 500);
    OpenLocation();
    // Incubator1 is already Broken and is passed over, so Incubator2 takes the crash. None stays
    // pending, because an open location deals with it at once.
    Crashes().DestroyIncubator();
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Broken);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);

    // Beyond every unbroken incubator a crash finds nothing to break.
    Inc(3).BrokeIncubator();
    Inc(4).BrokeIncubator();
    Crashes().DestroyIncubator();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Inc(i).State(), IncubatorStates::Broken) << i;
}

TEST_F(IncubatorsControllerTest, TheTimeRewardShortensOnlyCountingIncubators) {
    // 2001 gives a round 2000 after the first tick. The four cover a countdown longer than the
    // reward, one already Ready, one paused by damage and one shorter than the reward.
    Restore(1, IncubatorStates::Filled, 2001);
    Restore(2, IncubatorStates::Ready, 0);
    Restore(3, IncubatorStates::Broken, 2500);
    Restore(4, IncubatorStates::Filled, 1000);
    OpenLocation();
    ASSERT_EQ(Inc(2).State(), IncubatorStates::Ready);
    ASSERT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 2000);

    // Rewards of the other kinds are other components' to grant.
    for (RWType other : {RWType::EggBonus, RWType::TapIncomeBonus, RWType::MahjongMultiply,
                         RWType::FixIncubator, RWType::EggUpgrade}) {
        RWButton::OnRWPressed.Raise(other);
        EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 2000) << ToString(other);
        EXPECT_EQ(Inc(3).State(), IncubatorStates::Broken) << ToString(other);
    }

    // The reward takes 1800 s: Incubator1 goes from 2000 to 200 and counts on, while Incubator4
    // goes from 999 to -801 and ends at once. Incubator3 keeps its full 2500, since its timer has
    // not started.
    RWButton::OnRWPressed.Raise(RWType::SubtractTime);
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 200);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Ready);
    EXPECT_FLOAT_EQ(Inc(3).timer()->RemainingSeconds(), 2500);
    EXPECT_EQ(Inc(3).State(), IncubatorStates::Broken);
    EXPECT_EQ(Inc(4).State(), IncubatorStates::Ready);  // less than 1800 s left: ready at once
    EXPECT_EQ(TextOf(4), "Hatch");
}

TEST_F(IncubatorsControllerTest, TheControllerStopsListeningWhenTheLocationCloses) {
    OpenLocation();
    LeaveLocation();
    RWButton::OnRWPressed.Raise(RWType::SubtractTime);  // no controller left to act on it
    Crashes().DestroyIncubator();
    EXPECT_EQ(Crashes().AmountOfCrashes(), 1);  // pending until the location opens again
    OpenLocation();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
}

}  // namespace
}  // namespace Pelotrix::Testing
