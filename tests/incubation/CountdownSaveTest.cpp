#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "IncubationFixture.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;
using Incubator::IncubatorStates;

// The stored countdowns and the idle-time moment "Date" kept current while the location runs,
// and what a killed game restores from them.
class CountdownSaveTest : public IncubationTest {
public:
    // A new run on an empty store.
    void FreshRun() {
        engine.reset();
        store.Replace({});
        StartEngine();
    }
    std::string StoredDate() { return store.GetString("Date"); }
    std::string DateNow() { return AFKTimer::FormatDate(clock->LocalNow()); }
    float StoredTimer(int index) { return Stored<float>("Incubator" + std::to_string(index) + "_timer"); }
    // Every incubator holding a countdown has its live remaining time stored.
    void ExpectEveryTimerStored(const std::string& label) {
        for (int i = 1; i <= 4; ++i) {
            if (Timer* timer = Inc(i).timer()) {
                EXPECT_FLOAT_EQ(StoredTimer(i), timer->RemainingSeconds()) << label << " Incubator" << i;
            }
        }
    }
    Incubator::IncubatorsController& Controller() {
        return *GameObject::Find("Incubators")->GetComponent<Incubator::IncubatorsController>();
    }
};

TEST_F(CountdownSaveTest, EveryChangeOfACountdownStoresTheMomentAndEveryTime) {
    struct Case {
        const char* name;
        std::function<void(CountdownSaveTest&)> change;
    };
    const Case cases[] = {
        {"tap", [](CountdownSaveTest& t) { t.Tap(1); }},
        {"video", [](CountdownSaveTest& t) { t.Controller().SubtractTimers(); }},
        {"break", [](CountdownSaveTest& t) { t.Inc(1).BrokeIncubator(); }},
        {"repair",
         [](CountdownSaveTest& t) {
             t.Inc(1).BrokeIncubator();
             t.Run(2);
             t.Inc(1).FixIncubator();
         }},
        {"new egg", [](CountdownSaveTest& t) { t.Inc(2).SetEggToIncubator(MakeEgg(Rare::Common), true); }},
        {"new egg, broken incubator",
         [](CountdownSaveTest& t) {
             t.Inc(2).BrokeIncubator();
             t.Run(2);
             t.Inc(2).SetEggToIncubator(MakeEgg(Rare::Common), true);
             ASSERT_FLOAT_EQ(t.Inc(2).timer()->RemainingSeconds(), 60);  // waits for its repair
         }},
        {"focus lost", [](CountdownSaveTest& t) { t.engine->Focus(false); }},
    };
    for (const Case& c : cases) {
        FreshRun();
        PlaceEgg(Rare::Rare);  // 2000 s
        Run(2);                // between two periodic saves: what is stored is two seconds old
        ASSERT_NE(StoredDate(), DateNow()) << c.name;
        ASSERT_NE(StoredTimer(1), Inc(1).timer()->RemainingSeconds()) << c.name;
        c.change(*this);
        EXPECT_EQ(StoredDate(), DateNow()) << c.name;
        ExpectEveryTimerStored(c.name);
    }
}

TEST_F(CountdownSaveTest, ACountingCountdownIsStoredEveryFiveSecondsAndAPausedOneIsLeftAlone) {
    PlaceEgg(Rare::Rare);
    Run(4);  // 4.6 s after placing
    EXPECT_FLOAT_EQ(StoredTimer(1), 1999);
    for (int window = 1; window <= 3; ++window) {
        Run(window == 1 ? 0.5 : 5);  // 5.1, 10.1, 15.1 s after placing
        float live = Inc(1).timer()->RemainingSeconds();
        // Saved within the last tenth of a second, before or after the tick due then.
        EXPECT_GE(StoredTimer(1), live) << window;
        EXPECT_LE(StoredTimer(1), live + 1) << window;
        EXPECT_EQ(StoredDate(), DateNow()) << window;
    }

    Inc(1).BrokeIncubator();
    FakeStore::Contents before = store.Snapshot();
    Run(20);
    // Nothing counts, so nothing is kept current; the crash scheduler's play time still moves.
    FakeStore::Contents after = store.Snapshot();
    after["timerSave"] = before["timerSave"];
    EXPECT_EQ(after, before);
}

TEST_F(CountdownSaveTest, InTheBackgroundTheMomentOfLeavingStandsForTheIdleTimer) {
    PlaceEgg(Rare::Rare);
    Run(2);
    engine->Focus(false);
    std::string left = StoredDate();
    Run(90);  // the window keeps running frames in the background
    EXPECT_EQ(StoredDate(), left);
    engine->Focus(true);
    EXPECT_EQ(AFKTimer::instance()->SecondsAFK(), 90);
    Run(5);
    EXPECT_NE(StoredDate(), left);  // saving again once back
}

TEST_F(CountdownSaveTest, AKilledGameRestoresTheTimeAsOfTheLastSaveLessTheTimeSince) {
    struct Case {
        const char* name;
        // Runs in the location with a Rare egg (2000 s) in Incubator1, just placed.
        std::function<void(CountdownSaveTest&)> play;
        double awaySeconds;
        IncubatorStates state;
        float remaining;
    };
    const Case cases[] = {
        // A tap at 3.6 s stores 1986 with the moment 12:00:03; killed a second later and
        // restarted 100 s after that: 101 s have passed since the moment (the kill came 0.03 s
        // into a second), and the restart takes its first second.
        {"killed after a tap",
         [](CountdownSaveTest& t) {
             t.Run(3);
             t.Tap(1);
             ASSERT_FLOAT_EQ(t.Inc(1).timer()->RemainingSeconds(), 1986);
             t.Run(1);
         },
         100, IncubatorStates::Filled, 1986 - 101 - 1},
        // Broken at 2.6 s with 1997 left: a broken countdown does not progress while away.
        {"killed while broken",
         [](CountdownSaveTest& t) {
             t.Run(2);
             t.Inc(1).BrokeIncubator();
             t.Run(3);
         },
         300, IncubatorStates::Broken, 1997},
        // Backgrounded at 2.6 s (1997 left, moment 12:00:02), killed there half a minute later
        // and restarted a minute after that: 90 s since the moment.
        {"killed in the background",
         [](CountdownSaveTest& t) {
             t.Run(2);
             t.engine->Focus(false);
             t.clock->SkipWallSeconds(30);
         },
         60, IncubatorStates::Filled, 1997 - 90 - 1},
    };
    for (const Case& c : cases) {
        FreshRun();
        PlaceEgg(Rare::Rare);
        c.play(*this);
        KillAndRestart(c.awaySeconds);
        OpenLocation();
        EXPECT_EQ(Inc(1).State(), c.state) << c.name;
        EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), c.remaining) << c.name;
        EXPECT_TRUE(Inc(1).eggVisual->activeSelf()) << c.name;
    }
}

TEST_F(CountdownSaveTest, AKillBetweenPeriodicSavesLosesOnlyTheTimeSinceTheLastOne) {
    PlaceEgg(Rare::Rare);
    Run(16);  // 16.6 s after placing; the last save was at 15 s, with the moment 12:00:15
    ASSERT_EQ(StoredDate(), "03/14/2026 12:00:15");
    float saved = StoredTimer(1);
    ASSERT_GE(saved, Inc(1).timer()->RemainingSeconds());
    KillAndRestart(40);
    OpenLocation();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    // 41 s since the moment, and the restart's first second.
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), saved - 41 - 1);
}

TEST_F(CountdownSaveTest, AKilledGameNeverRestoresThePreviousEggsTime) {
    // Incubator1's last egg hatched with its time spent; a new Common egg (60 s) goes in and
    // the game is killed 2.6 s later, to come back 10 s after that.
    store.SetString("Incubator1_timer", Utils::EncodeBoxed(-5.0f));
    PlaceEgg(Rare::Common);
    Run(2);
    KillAndRestart(10);
    OpenLocation();
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    // 59 stored as the egg arrived at 12:00:00; 12 s since then; the restart's first second.
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 59 - 12 - 1);
}

TEST_F(CountdownSaveTest, TimeAwayIsSubtractedOnceAcrossRestoresAndKills) {
    // An egg stored with 1000 s left 100 s before the run starts.
    store.SetString("Incubator1_egg", Utils::EncodeStored(MakeEgg(Rare::Rare)));
    store.SetString("Incubator1_timer", Utils::EncodeBoxed(1000.0f));
    store.SetString("Incubator1_state", Utils::EncodeStored(IncubatorStates::Filled));
    store.SetString("Date", "03/14/2026 11:58:20");
    OpenLocation();
    ASSERT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 1000 - 100 - 1);

    // Killed at once, back 50 s later; then killed again and back after 30 s more.
    KillAndRestart(50);
    OpenLocation();
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 1000 - 150 - 2);
    KillAndRestart(30);
    OpenLocation();
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), 1000 - 180 - 3);
}

}  // namespace
}  // namespace Pelotrix::Testing
