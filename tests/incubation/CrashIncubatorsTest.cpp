/*
 * Drives the crash scheduler through whole scenes, frame by frame. Play time fills a timer, a full
 * interval makes one pending crash, and an open incubator location turns pending crashes into
 * broken incubators. Pending and broken ones share a limit of four, at which the timer stands
 * still. The tests switch between the empty scene, where crashes stay pending, and the location,
 * where they are applied. Several of them also end the run, cleanly or by a kill, and compare the
 * next run with what the store kept.
 */
#include "incubation/CrashIncubators.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "IncubationFixture.h"
#include "foundation/SavableValue.h"
#include "platform/core/Debug.h"

namespace Pelotrix::Testing {
namespace {

using Incubator::IncubatorStates;

class CrashIncubatorsTest : public IncubationTest {};

TEST_F(CrashIncubatorsTest, FiveMinutesOfPlayElsewhereScheduleOneCrashAppliedOnOpening) {
    int crashed = 0;
    Subscription crashedSub(CrashIncubators::OnIncubatorCrashed, [&] { ++crashed; });
    LeaveLocation();
    // The interval is 300 s by default, so 299 s fall just short and the next 1.5 s cross it.
    Run(299);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
    EXPECT_FALSE(Crashes().HaveCrashedIncubator());
    Run(1.5);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 1);
    EXPECT_EQ(crashed, 1);
    // A crash that is still pending is enough for this to be true; no incubator is broken until
    // the location opens.
    EXPECT_TRUE(Crashes().HaveCrashedIncubator());
    EXPECT_LT(Crashes().TimerSeconds(), 2);  // starts over

    OpenLocation();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 1);
    EXPECT_TRUE(Crashes().HaveCrashedIncubator());
}

TEST_F(CrashIncubatorsTest, AtTheLimitTheTimerStandsStillAndResumesAfterARepair) {
    // Has to be set before the first scene is built: BuildServices hands it to the scheduler's
    // timerMax, and a scheduler that already exists keeps its old interval.
    crashInterval = 10;
    OpenLocation();
    Run(35);  // three crashes applied, 5 s towards the fourth
    ASSERT_EQ(Crashes().AmountOfCrashedIncubators(), 3);
    Run(5);
    ASSERT_EQ(Crashes().AmountOfCrashedIncubators(), 4);
    EXPECT_FALSE(Crashes().CanBeCrashed());
    float stood = Crashes().TimerSeconds();
    Run(60);
    EXPECT_FLOAT_EQ(Crashes().TimerSeconds(), stood);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 4);

    Inc(2).FixIncubator();
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 3);
    EXPECT_TRUE(Crashes().CanBeCrashed());
    // The timer goes on from near 0, where it stood: 9.5 s stay below the interval of 10 and one
    // more second passes it, so a repair brings no immediate crash.
    Run(9.5);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 3);
    Run(1);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 4);
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Broken);  // the only unbroken one
}

TEST_F(CrashIncubatorsTest, PendingCountsAgainstTheLimitToo) {
    crashInterval = 1;
    LeaveLocation();
    Run(10);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 4);
    EXPECT_FALSE(Crashes().CanBeCrashed());
    // Not a plain getter: it returns the pending count and moves it over to the broken count, so
    // the second call returns 0 and the four crashes show up as broken.
    EXPECT_EQ(Crashes().GetAmountOfCrashes(), 4);
    EXPECT_EQ(Crashes().GetAmountOfCrashes(), 0);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 4);
}

TEST_F(CrashIncubatorsTest, TheCountsAndTimerSurviveARestart) {
    LeaveLocation();
    Run(120);
    // Two crashes are scheduled, then applied, and a third stays pending, which leaves 1 pending
    // and 2 broken for the next run.
    Crashes().DestroyIncubator();
    Crashes().DestroyIncubator();
    Crashes().GetAmountOfCrashes();
    Crashes().DestroyIncubator();
    Restart();
    EXPECT_EQ(Stored<int32_t>("amountOfCrashed"), 1);
    EXPECT_EQ(Stored<int32_t>("amountOfCrashedIncubator"), 2);
    EXPECT_NEAR(Stored<float>("timerSave"), 120, 0.05);

    LeaveLocation();
    EXPECT_NEAR(Crashes().TimerSeconds(), 120, 0.05);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 1);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 2);
    // 120 s restored plus 181 s make 301 s, just past the interval, so exactly one crash joins the
    // restored one.
    Run(181);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 2);
}

TEST_F(CrashIncubatorsTest, ADuplicateRemovesItselfAndLeavesTheInstanceAlone) {
    LeaveLocation();
    CrashIncubators* first = CrashIncubators::Instance();
    Run(50);
    first->DestroyIncubator();
    OpenLocation();  // carries a second scheduler
    Run(1);
    EXPECT_EQ(CrashIncubators::Instance(), first);
    EXPECT_EQ(engine->scene().FindObjectsOfType<CrashIncubators>(true).size(), 1u);
    EXPECT_NEAR(first->TimerSeconds(), 51, 0.1);
    EXPECT_EQ(first->AmountOfCrashedIncubators(), 1);
}

TEST_F(CrashIncubatorsTest, ARepairRaisesFixedAndLowersTheBrokenCount) {
    int fixed = 0;
    Subscription fixedSub(CrashIncubators::OnIncubatorFixed, [&] { ++fixed; });
    OpenLocation();
    // With the location open the crash is applied within this call, so the broken count is 1
    // before another frame runs.
    Crashes().DestroyIncubator();
    ASSERT_EQ(Crashes().AmountOfCrashedIncubators(), 1);
    Inc(1).FixIncubator();
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
    EXPECT_FALSE(Crashes().HaveCrashedIncubator());
}

TEST_F(CrashIncubatorsTest, EveryChangeOfTheCountsReachesTheStoreAtOnce) {
    struct Step {
        const char* name;
        std::function<void(CrashIncubators&)> change;
        int32_t pending;
        int32_t broken;
    };
    // The steps build on one another and must keep this order: two crashes are scheduled, both are
    // applied together, then one is repaired.
    const Step steps[] = {
        {"scheduled", [](CrashIncubators& c) { c.DestroyIncubator(); }, 1, 0},
        {"scheduled again", [](CrashIncubators& c) { c.DestroyIncubator(); }, 2, 0},
        {"applied", [](CrashIncubators& c) { c.GetAmountOfCrashes(); }, 0, 2},
        {"repaired", [](CrashIncubators& c) { c.ReduceAmountOfCrashedIncubators(); }, 0, 1},
    };
    LeaveLocation();
    for (const Step& step : steps) {
        step.change(Crashes());
        // Read while the run is still going, with no quit or focus loss before it, so counts saved
        // only at shutdown would fail here.
        EXPECT_EQ(Stored<int32_t>("amountOfCrashed"), step.pending) << step.name;
        EXPECT_EQ(Stored<int32_t>("amountOfCrashedIncubator"), step.broken) << step.name;
    }
}

TEST_F(CrashIncubatorsTest, TheTimerIsStoredEveryFiveSecondsOfPlayAndOnFocusLoss) {
    LeaveLocation();
    Run(4);
    EXPECT_FLOAT_EQ(Stored<float>("timerSave"), 0);
    Run(1.5);
    // The write made at about 5 s is visible at 5.5 s, but the live timer has moved on, so the
    // stored value is bounded on both sides instead of matched.
    EXPECT_GE(Stored<float>("timerSave"), 5);
    EXPECT_LE(Stored<float>("timerSave"), Crashes().TimerSeconds());
    Run(2);
    engine->Focus(false);
    EXPECT_FLOAT_EQ(Stored<float>("timerSave"), Crashes().TimerSeconds());
}

TEST_F(CrashIncubatorsTest, AfterAKillTheBrokenCountAgreesWithTheBrokenIncubatorsAndTheLimitHolds) {
    crashInterval = 10;
    OpenLocation();
    Run(27);  // Incubator1 and Incubator2 broken; the timer stored at 5 s, standing at 7
    ASSERT_EQ(Crashes().AmountOfCrashedIncubators(), 2);
    // The store goes back to its state at this moment and later teardown writes are dropped, so
    // the timer resumes from the stored 5 s, not from 7.
    KillAndRestart(0);
    OpenLocation();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Broken);
    EXPECT_EQ(Inc(3).State(), IncubatorStates::Empty);
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 2);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
    EXPECT_GE(Crashes().TimerSeconds(), 5);
    EXPECT_LT(Crashes().TimerSeconds(), 7);

    // Two more crashes reach the limit; nothing more is scheduled however long the play.
    Run(60);
    // From 5 s the third crash comes after about 5 s and the fourth 10 s later; the remaining 45 s
    // add nothing.
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 4);
    EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Inc(i).State(), IncubatorStates::Broken) << i;
    // A repair killed right after it leaves three broken, as the incubators say.
    Inc(3).FixIncubator();
    // No frame runs between the repair and the kill, so FixIncubator must have stored its result
    // by the time it returns.
    KillAndRestart(0);
    OpenLocation();
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 3);
    EXPECT_EQ(Inc(3).State(), IncubatorStates::Empty);
}

// A damaged save must neither hang the location nor stop the crashes for good: each value that
// cannot be a scheduler state reads as 0, is reported by its key, and stays in the store.
TEST_F(CrashIncubatorsTest, DamagedStoredCountsAndTimerReadAsZero) {
    struct Case {
        const char* key;
        std::string stored;
    };
    // Every value decodes but is out of range: the maximum would overflow on the next crash, 5
    // exceeds the four incubators, and a NaN or hugely negative timer would never reach the
    // interval.
    const std::vector<Case> cases = {
        {"amountOfCrashed", Utils::EncodeBoxed(std::numeric_limits<int32_t>::max())},
        {"amountOfCrashed", Utils::EncodeBoxed(int32_t{-3})},
        {"amountOfCrashedIncubator", Utils::EncodeBoxed(int32_t{5})},
        {"timerSave", Utils::EncodeBoxed(std::numeric_limits<float>::quiet_NaN())},
        {"timerSave", Utils::EncodeBoxed(-1e30f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        store.SetString(c.key, c.stored);
        (void)Debug::TakeLines();
        OpenLocation();
        EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
        EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
        EXPECT_LT(Crashes().TimerSeconds(), 0.1f);  // one frame in
        for (int i = 1; i <= 4; ++i)
            EXPECT_NE(Inc(i).State(), IncubatorStates::Broken) << i;
        bool named = false;
        // The quotes around the key matter: without them a line about "amountOfCrashedIncubator"
        // would also pass for "amountOfCrashed".
        for (const std::string& line : Debug::TakeLines())
            named = named || line.find(std::string("\"") + c.key + "\"") != std::string::npos;
        EXPECT_TRUE(named);
        // Holds only this early: one frame in, no count has changed and the 5 s timer write is not
        // yet due, so nothing has replaced the damaged value.
        EXPECT_EQ(store.GetString(c.key), c.stored);
        Restart();  // the scheduler writes its counts as it goes, so each case starts sound
    }
}

}  // namespace
}  // namespace Pelotrix::Testing
