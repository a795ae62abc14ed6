/*
 * Follows single incubators through arrival, countdown, Ready, hatching, breaking, repair and
 * restoring. An egg is handed over first and picked up when the location opens; from there the
 * tests move time with Run and compare the live state, the stored state and the label, which have
 * to agree. The expected seconds rest on one rule: a countdown takes its first second at the
 * moment it starts, so 60 s reads 59 at once. Tests about restoring write the store keys
 * themselves before a load, because opening the location is what reads them.
 */
#include "incubation/Incubator.h"

#include <gtest/gtest.h>

#include "IncubationFixture.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;
using Incubator::IncubatorStates;

class IncubatorTest : public IncubationTest {};

TEST_F(IncubatorTest, ANewCommonEggCountsItsHatchTimeDown) {
    int spawned = 0;
    // Subscribed before the location opens, so that a spawn raised during opening would be counted
    // too.
    Subscription spawnedSub(Incubator::Incubator::OnEggSpawned, [&] { ++spawned; });
    HandOver(Rare::Common);
    OpenLocation();

    auto& incubator = Inc(1);
    EXPECT_EQ(DataSaver::Instance()->AmountOfFilledIncubators(), 1);
    EXPECT_EQ(incubator.State(), IncubatorStates::Filled);
    EXPECT_EQ(StoredState(1), IncubatorStates::Filled);
    EXPECT_EQ(TextOf(1), "");  // the switch to Filled blanked the first tick
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 59);
    EXPECT_FALSE(incubator.eggVisual->activeSelf());
    EXPECT_FALSE(DNAMain::DataTransferManager::instance()->HasSavedEgg());

    // The egg's visual is still inactive right after opening; it appears together with the puff
    // and the light after a short delay, which 0.55 s outlasts.
    Run(0.55);
    EXPECT_TRUE(incubator.poof->IsPlaying());
    EXPECT_TRUE(incubator.light->IsPlaying());
    EXPECT_TRUE(incubator.eggVisual->activeSelf());
    EXPECT_EQ(spawned, 1);

    // This reaches 1.05 s, just past the second tick: 60 less the ticks at 0 s and 1 s is 58.
    // Stopping a little after a whole second keeps the checks clear of the tick itself.
    Run(0.5);
    EXPECT_EQ(TextOf(1), "00:00:58");
    Run(57.5);  // 58.55 s after placing
    EXPECT_EQ(incubator.State(), IncubatorStates::Filled);
    // Now at 59.05 s. The tick at 59 s is the sixtieth and spends the last second; at 58.55 s one
    // second was left, so the state was still Filled.
    Run(0.5);
    EXPECT_EQ(TextOf(1), "Hatch");
    EXPECT_EQ(incubator.State(), IncubatorStates::Ready);
    EXPECT_EQ(StoredState(1), IncubatorStates::Ready);
    Run(1.5);  // the countdown's second call of its action changes nothing
    EXPECT_EQ(incubator.State(), IncubatorStates::Ready);
    EXPECT_EQ(TextOf(1), "Hatch");
}

TEST_F(IncubatorTest, TappingACountingIncubatorTakesTenSecondsAndRaisesOnce) {
    int tapped = 0;
    Subscription tappedSub(Incubator::Incubator::OnIncubatorTapped, [&] { ++tapped; });
    PlaceEgg(Rare::Common);
    auto& incubator = Inc(1);
    // Placing the egg has already used part of a second, so these 28.5 s reach past the tick at 29
    // s: 60 - 1 - 29 = 30.
    Run(28.5);  // 30 s left
    ASSERT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 30);
    // Empties the record of played haptics, so that the check below sees the tap's own pulse and
    // nothing from placing the egg.
    Haptics::TakePlayed();
    Tap(1);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 20);
    EXPECT_EQ(TextOf(1), "00:00:20");
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});

    // Taps in other states raise nothing and take no time.
    Tap(2);  // empty
    // The event count stays at 1 although the pulse plays again: an empty incubator answers a tap
    // with feedback, but without the event.
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    // Breaking keeps the 20 s that were left, and a tap now opens the popup instead of shortening
    // the time.
    incubator.BrokeIncubator();
    Tap(1);
    EXPECT_EQ(tapped, 1);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 20);
    EXPECT_TRUE(Popup().IsOpen());
}

TEST_F(IncubatorTest, ASwitchWithoutAnEggCollapsesToEmptyExceptBroken) {
    OpenLocation();
    // Broken comes last, so the three collapsing requests are made before the incubator is broken.
    // Filled and Ready describe an egg and cannot hold without one, whereas Broken describes the
    // incubator itself.
    const std::pair<IncubatorStates, IncubatorStates> cases[] = {
        {IncubatorStates::Filled, IncubatorStates::Empty},
        {IncubatorStates::Ready, IncubatorStates::Empty},
        {IncubatorStates::Empty, IncubatorStates::Empty},
        {IncubatorStates::Broken, IncubatorStates::Broken},
    };
    for (auto [requested, result] : cases) {
        Inc(1).SwitchState(requested);
        EXPECT_EQ(Inc(1).State(), result);
        EXPECT_EQ(StoredState(1), result);
        EXPECT_EQ(TextOf(1), result == IncubatorStates::Broken ? "Broken" : "");
    }
}

TEST_F(IncubatorTest, ASavedStateWithoutAnEggIsRestoredAsEmptyUnlessBroken) {
    const std::pair<IncubatorStates, IncubatorStates> cases[] = {
        {IncubatorStates::Empty, IncubatorStates::Empty},
        {IncubatorStates::Filled, IncubatorStates::Empty},
        {IncubatorStates::Ready, IncubatorStates::Empty},
        {IncubatorStates::Broken, IncubatorStates::Broken},
    };
    // Each pass closes the location at its end, so the next saved state is read by a new load. The
    // stored state is checked too, because a saved Filled or Ready without an egg has to be
    // corrected in the store as well as in the live incubator.
    for (auto [saved, restored] : cases) {
        store.SetString("Incubator3_state", Utils::EncodeStored(saved));
        OpenLocation();
        EXPECT_EQ(Inc(3).State(), restored);
        EXPECT_EQ(StoredState(3), restored);
        EXPECT_TRUE(Inc(3).IsEmpty());
        EXPECT_FALSE(Inc(3).eggVisual->activeSelf());
        LeaveLocation();
    }
}

TEST_F(IncubatorTest, ReturningFortySecondsLaterCountsOnFromTheSavedTimeLessTheIdleTime) {
    HandOver(Rare::Uncommon);  // 100 s
    OpenLocation();
    Run(0.2);
    ASSERT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 99);
    Inc(1).timer()->SubtractTime(-1);  // back to a round 100 for the saved value
    LeaveLocation();
    EXPECT_FLOAT_EQ(Stored<float>("Incubator1_timer"), 100);

    // Wall time passes while the location is closed. On reopening, 100 saved less 40 away leaves
    // 60, and the restarted countdown takes its first second at once, hence 59.
    clock->SkipWallSeconds(40);
    OpenLocation();
    auto& incubator = Inc(1);
    EXPECT_EQ(incubator.State(), IncubatorStates::Filled);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 59);
    EXPECT_TRUE(incubator.eggVisual->activeSelf());
    EXPECT_TRUE(incubator.light->IsPlaying());
    EXPECT_FALSE(incubator.poof->IsPlaying());  // a restored egg arrives without the puff
    EXPECT_EQ(DataSaver::Instance()->AmountOfFilledIncubators(), 1);  // restoring counts nothing
}

TEST_F(IncubatorTest, ReturningAfterTheTimeRanOutGivesReady) {
    struct Case {
        float savedSeconds;
        double awaySeconds;
    };
    OpenLocation();  // so that leaving stores the moment the idle time is measured from
    // Three ways to have no time left: 30 - 600 = -570 runs out while away, 0 was already spent
    // when saved, and -12 is a negative remainder, which a subtraction larger than the time left
    // produces, reloaded with no time away.
    for (Case c : {Case{30, 600}, Case{0, 5}, Case{-12, 0}}) {
        // On the first pass the location is still open here, so the test also relies on an
        // Incubator2 without an egg leaving these keys alone when the location closes.
        store.SetString("Incubator2_egg", Utils::EncodeStored(MakeEgg(Rare::Rare)));
        store.SetString("Incubator2_timer", Utils::EncodeBoxed(c.savedSeconds));
        store.SetString("Incubator2_state", Utils::EncodeStored(IncubatorStates::Filled));
        LeaveLocation();
        clock->SkipWallSeconds(c.awaySeconds);
        OpenLocation();
        EXPECT_EQ(Inc(2).State(), IncubatorStates::Ready) << c.savedSeconds;
        EXPECT_EQ(StoredState(2), IncubatorStates::Ready) << c.savedSeconds;
        EXPECT_EQ(TextOf(2), "Hatch") << c.savedSeconds;
        // Long enough for a countdown's late second call, which comes about a second after the
        // first and must leave Ready as it is.
        Run(1.5);
        EXPECT_EQ(Inc(2).State(), IncubatorStates::Ready) << c.savedSeconds;
        LeaveLocation();
    }
}

TEST_F(IncubatorTest, ABrokenIncubatorRestoredAfterARestartWaitsForItsRepair) {
    HandOver(Rare::Rare);  // 2000 s
    OpenLocation();
    // The first tick at 0 s and ten more up to 10 s take eleven seconds: 2000 - 11 = 1989.
    Run(10.2);                     // 1989 left
    Crashes().DestroyIncubator();  // the open location breaks Incubator1 at once
    ASSERT_EQ(Inc(1).State(), IncubatorStates::Broken);
    Restart();
    EXPECT_FLOAT_EQ(Stored<float>("Incubator1_timer"), 1989);

    clock->SkipWallSeconds(500);
    OpenLocation();
    auto& incubator = Inc(1);
    EXPECT_EQ(incubator.State(), IncubatorStates::Broken);
    EXPECT_EQ(TextOf(1), "Broken");
    EXPECT_TRUE(incubator.eggVisual->activeSelf());
    EXPECT_FALSE(incubator.light->IsPlaying());
    EXPECT_TRUE(incubator.sparks->IsPlaying());
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 1989);  // idle time not applied
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 1);

    Run(3);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 1989);
    // The restored timer was held back while Broken, so the repair starts it and the first tick
    // follows at once: 1989 becomes 1988. The two seconds run afterwards give 1986.
    incubator.FixIncubator();
    EXPECT_EQ(incubator.State(), IncubatorStates::Filled);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 1988);
    EXPECT_TRUE(incubator.light->IsPlaying());
    EXPECT_FALSE(incubator.sparks->IsPlaying());
    EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0);
    Run(2);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 1986);
}

TEST_F(IncubatorTest, RepairLeadsBackToWhereTheIncubatorStood) {
    // Each case breaks Incubator1 in some state and repairs it in the same load.
    struct Case {
        const char* name;
        std::function<void(IncubationTest&)> setUp;
        IncubatorStates afterRepair;
    };
    const Case cases[] = {
        {"empty", [](IncubationTest&) {}, IncubatorStates::Empty},
        {"ready",
         [](IncubationTest& t) {
             // 59 s are left after the first tick, so taking 100 leaves -41. That ends the
             // countdown inside this call, and Ready can be checked without running any time.
             t.Inc(1).timer()->SubtractTime(100);
             ASSERT_EQ(t.Inc(1).State(), IncubatorStates::Ready);
         },
         IncubatorStates::Ready},
        {"counting", [](IncubationTest&) {}, IncubatorStates::Filled},
    };
    for (const Case& c : cases) {
        // Removes what the previous case left in the store; otherwise the "ready" case's egg would
        // be restored and the next egg would go to Incubator2.
        for (const char* key : {"Incubator1_egg", "Incubator1_state", "Incubator1_timer"})
            store.DeleteKey(key);
        // The name is turned into a std::string so that the text is compared and not the pointers.
        // The "counting" case needs no further set-up, because its egg is already counting after
        // the 0.6 s below.
        if (std::string(c.name) != "empty")
            HandOver(Rare::Common);
        OpenLocation();
        Run(0.6);
        c.setUp(*this);
        Crashes().DestroyIncubator();  // the open location breaks its first unbroken incubator
        EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken) << c.name;
        EXPECT_EQ(TextOf(1), "Broken") << c.name;
        EXPECT_FALSE(Inc(1).light->IsPlaying()) << c.name;
        Run(2);  // a countdown that had just ended calls its action once more meanwhile
        EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken) << c.name;
        EXPECT_EQ(TextOf(1), "Broken") << c.name;
        Inc(1).FixIncubator();
        EXPECT_EQ(Inc(1).State(), c.afterRepair) << c.name;
        EXPECT_EQ(StoredState(1), c.afterRepair) << c.name;
        EXPECT_FALSE(Inc(1).sparks->IsPlaying()) << c.name;
        EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), 0) << c.name;
        LeaveLocation();
    }
}

TEST_F(IncubatorTest, AnEggPlacedInABrokenIncubatorWaitsAndARepairWithTheTimeSpentMakesItReady) {
    // A stored Broken survives loading without an egg, and the egg handed over still goes into
    // this incubator.
    store.SetString("Incubator1_state", Utils::EncodeStored(IncubatorStates::Broken));
    HandOver(Rare::Common);
    OpenLocation();
    Run(5);
    auto& incubator = Inc(1);
    EXPECT_EQ(incubator.State(), IncubatorStates::Broken);
    EXPECT_TRUE(incubator.eggVisual->activeSelf());
    EXPECT_FALSE(incubator.light->IsPlaying());
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 60);  // created, not started
    EXPECT_FALSE(incubator.timer()->IsRunning());

    // The repair makes the start that was held back, and its first tick takes 60 to 59 before the
    // call returns.
    incubator.FixIncubator();
    EXPECT_EQ(incubator.State(), IncubatorStates::Filled);
    EXPECT_FLOAT_EQ(incubator.timer()->RemainingSeconds(), 59);

    // A restored egg whose time was spent while broken becomes Ready at once on repair.
    store.SetString("Incubator4_egg", Utils::EncodeStored(MakeEgg(Rare::Common)));
    // With 0 s saved there is nothing to count after the repair, and a timer started without time
    // calls its action before returning. Ready therefore shows without a Run.
    store.SetString("Incubator4_timer", Utils::EncodeBoxed(0.0f));
    store.SetString("Incubator4_state", Utils::EncodeStored(IncubatorStates::Broken));
    LeaveLocation();
    OpenLocation();
    ASSERT_EQ(Inc(4).State(), IncubatorStates::Broken);
    Inc(4).FixIncubator();
    EXPECT_EQ(Inc(4).State(), IncubatorStates::Ready);
    EXPECT_EQ(TextOf(4), "Hatch");
}

TEST_F(IncubatorTest, HatchingEmptiesTheIncubatorAndOpensTheHatchScreen) {
    PlaceEgg(Rare::Common);
    auto& incubator = Inc(1);
    // Kept before the tap, because afterwards the incubator no longer holds the egg to compare
    // with the hatched one.
    DNAMain::EggPtr egg = incubator.HeldEgg();
    incubator.timer()->SubtractTime(100);
    ASSERT_EQ(incubator.State(), IncubatorStates::Ready);
    Tap(1);
    EXPECT_EQ(incubator.State(), IncubatorStates::Empty);
    EXPECT_TRUE(incubator.IsEmpty());
    EXPECT_EQ(store.GetString("Incubator1_egg"), "");  // none
    EXPECT_EQ(StoredState(1), IncubatorStates::Empty);
    EXPECT_EQ(DataSaver::Instance()->AmountOfFilledIncubators(), 0);
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_EQ(hatched[0], egg);
    EXPECT_FALSE(incubator.eggVisual->activeSelf());
    EXPECT_EQ(TextOf(1), "");
    EXPECT_TRUE(incubator.light->IsPlaying());  // hatching does not stop the glow

    Run(2);  // the countdown's late second call finds no egg
    EXPECT_EQ(incubator.State(), IncubatorStates::Empty);
    EXPECT_EQ(TextOf(1), "");
}

TEST_F(IncubatorTest, AnUnloadedIncubatorsCountdownWritesNothing) {
    HandOver(Rare::Common);
    OpenLocation();
    // The first tick and those from 1 s to 56 s take 57 of the 60 seconds.
    Run(56.5);  // 3 s left
    LeaveLocation();
    EXPECT_FLOAT_EQ(Stored<float>("Incubator1_timer"), 3);
    EXPECT_EQ(StoredState(1), IncubatorStates::Filled);
    FakeStore::Contents before = store.Snapshot();
    // Far longer than the 3 s left: a countdown that outlived its incubator would reach zero in
    // this time and store Ready.
    Run(20);
    EXPECT_EQ(StoredState(1), IncubatorStates::Filled);
    // The crash scheduler's play time is the only value that moves meanwhile.
    FakeStore::Contents after = store.Snapshot();
    after["timerSave"] = before["timerSave"];
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace Pelotrix::Testing
