/*
 * Checks how the time away is measured: the clock's present moment minus the one stored under
 * "Date". A fake store and a manual clock fixed at noon on 14 March 2026 make each result exact.
 * Creating a timer, regaining focus or calling AFKSeconds takes a measurement, while losing focus,
 * destroying the timer or quitting writes the moment that the next measurement starts from. The
 * last test needs no engine and covers the text format of that moment alone.
 */
#include "foundation/AFKTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

using namespace std::chrono;

class AFKTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine takes ownership of the clock, so the plain pointer is saved before the move
        // and is valid only while the engine lives.
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        clock->SetNow(*ParseLocalDateTime("2026-03-14 12:00:00"));
        engine = std::make_unique<Engine>(std::move(manual));
        // Drops what was logged during start-up, so that tests can count their own lines.
        Debug::TakeLines();
    }
    AFKTimer& CreateTimer() { return GameObject::Create("AFKTimer").AddComponent<AFKTimer>(); }

    // Declared before the engine and therefore destroyed after it, so the store is still there
    // while the engine shuts down.
    Testing::FakeStore store;
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(AFKTimerTest, CreationMeasuresFromTheStoredMoment) {
    struct Case {
        const char* stored;
        int32_t seconds;
    };
    // Expected values are noon minus the stored moment: 12:00:00 - 11:58:30 = 90, and a moment
    // five minutes ahead gives -300.
    const Case cases[] = {
        {"03/14/2026 11:58:30", 90},     {"3/13/2026 12:00:00", 86400}, {"3/14/2026 12:00:00 PM", 0},
        {"03/14/2026 12:05:00", -300},    // clock set back by less than a day: passed on unchanged
        {"03/15/2026 12:00:00", -86400},  // a day exactly still counts as a clock set back
    };
    for (const Case& c : cases) {
        store.SetString("Date", c.stored);
        AFKTimer& timer = CreateTimer();
        EXPECT_EQ(timer.SecondsAFK(), c.seconds) << c.stored;
        // Earlier timers of this loop are not destroyed, so this also shows that the newest one
        // becomes the instance.
        EXPECT_EQ(AFKTimer::instance(), &timer);
    }
}

// A stored moment more than a day ahead was written by a clock that was wrong: counting it
// would strand every restored countdown for as long, so the time away is 0, with a warning.
TEST_F(AFKTimerTest, AMomentMoreThanADayAheadGivesZeroWithAWarning) {
    // The first moment is 86401 seconds ahead, one past the limit of a day that the previous test
    // still accepts.
    for (const char* ahead : {"03/15/2026 12:00:01", "03/20/2026 08:00:00", "01/01/2099 00:00:00"}) {
        store.SetString("Date", "03/14/2026 11:59:00");
        AFKTimer& timer = CreateTimer();
        // A measurement of 60 comes first, so that the 0 below must have been set by the new
        // measurement and is not just the starting value.
        ASSERT_EQ(timer.SecondsAFK(), 60);
        Debug::TakeLines();
        store.SetString("Date", ahead);
        timer.AFKSeconds();
        EXPECT_EQ(timer.SecondsAFK(), 0) << ahead;
        std::vector<std::string> lines = Debug::TakeLines();
        ASSERT_EQ(lines.size(), 1u) << ahead;
        EXPECT_NE(lines[0].find(ahead), std::string::npos) << lines[0];
        // The stored moment is left for the next loss of focus to replace.
        EXPECT_EQ(store.GetString("Date"), ahead);
    }
}

TEST_F(AFKTimerTest, LosingFocusFor90SecondsYields90) {
    AFKTimer& timer = CreateTimer();
    // Losing focus writes the moment and regaining it measures, so the 90 seconds must pass
    // between the two calls.
    engine->Focus(false);
    EXPECT_EQ(store.GetString("Date"), "03/14/2026 12:00:00");
    clock->SkipWallSeconds(90);
    engine->Focus(true);
    EXPECT_EQ(timer.SecondsAFK(), 90);
}

TEST_F(AFKTimerTest, LogsTheMeasurement) {
    store.SetString("Date", "03/14/2026 11:59:00");
    CreateTimer();
    auto lines = Debug::TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Seconds: 60"), lines.end());
}

TEST_F(AFKTimerTest, AnAbsentOrUnreadableMomentGivesZeroWithOneLogLine) {
    AFKTimer& timer = CreateTimer();  // first start: no "Date" yet
    EXPECT_EQ(timer.SecondsAFK(), 0);
    // Measuring does not write: a first start leaves the key absent until the moment is stored by
    // another event.
    EXPECT_FALSE(store.HasKey("Date"));
    EXPECT_EQ(Debug::TakeLines().size(), 1u);

    // Among these are an ISO date, a day that February lacks, hour 25, hour 13 together with PM,
    // and a suffix that is neither AM nor PM. Each must be refused whole, not read in part.
    for (const char* bad :
         {"", "yesterday", "2026-03-14 11:00:00", "02/30/2026 10:00:00", "03/14/2026 25:00:00",
          "14.03.2026 11:00:00", "03/14/2026 13:00:00 PM", "03/14/2026 11:00:00 XM"}) {
        // Every round first measures 12:00:00 - 11:59:20 = 40, so a result left over from the
        // previous bad text cannot pass for a new 0.
        store.SetString("Date", "3/14/2026 11:59:20 AM");
        timer.AFKSeconds();
        ASSERT_EQ(timer.SecondsAFK(), 40);
        Debug::TakeLines();
        store.SetString("Date", bad);
        timer.AFKSeconds();
        EXPECT_EQ(timer.SecondsAFK(), 0) << '"' << bad << '"';
        EXPECT_EQ(Debug::TakeLines().size(), 1u) << '"' << bad << '"';
    }
    store.SetString("Date", "3/14/2026 11:59:20 AM");
    timer.AFKSeconds();
    store.SetInt("Date", 5);  // a key of another kind reads as the empty string
    timer.AFKSeconds();
    EXPECT_EQ(timer.SecondsAFK(), 0);
}

TEST_F(AFKTimerTest, LeavingTheSceneStoresTheMoment) {
    AFKTimer& timer = CreateTimer();
    engine->RunFrames(60);  // a second of play
    Object::Destroy(&timer.gameObject());
    // Destroy only marks the object; the following frame carries it out and with it the write.
    // That one extra frame is a fraction of a second and disappears in the whole seconds of the
    // stored text.
    engine->RunFrame();
    auto stored = AFKTimer::ParseDate(store.GetString("Date"));
    ASSERT_TRUE(stored.has_value());
    auto elapsed = duration_cast<seconds>(*stored - *ParseLocalDateTime("2026-03-14 12:00:00")).count();
    EXPECT_EQ(elapsed, 1);
}

TEST_F(AFKTimerTest, QuittingStoresTheMoment) {
    CreateTimer();
    clock->SkipWallSeconds(3600);
    engine->Quit();
    EXPECT_EQ(store.GetString("Date"), "03/14/2026 13:00:00");
}

TEST(AFKTimerDateTest, StoredMomentsReadBack) {
    struct Case {
        const char* text;
        const char* moment;  // as --now writes it
    };
    // Without a suffix the hour is read on the 24-hour clock. With one, 12 AM becomes hour 0, 12
    // PM stays 12 and 1 PM becomes 13. Single-digit months, days and hours are accepted.
    const Case cases[] = {
        {"03/14/2026 09:05:30", "2026-03-14 09:05:30"},   {"3/4/2026 9:05:30", "2026-03-04 09:05:30"},
        {"3/14/2026 12:00:00 AM", "2026-03-14 00:00:00"}, {"3/14/2026 12:30:00 PM", "2026-03-14 12:30:00"},
        {"3/14/2026 1:30:00 PM", "2026-03-14 13:30:00"},  {"02/29/2028 23:59:59", "2028-02-29 23:59:59"},
    };
    for (const Case& c : cases) {
        auto parsed = AFKTimer::ParseDate(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(FormatLocalDateTime(*parsed), c.moment) << c.text;
    }
    // Writing and reading must be exact opposites for moments in whole seconds, or a stored moment
    // would shift the time away.
    for (const char* moment : {"2026-03-14 09:05:30", "1999-12-31 23:59:59", "2026-01-01 00:00:00"}) {
        LocalDateTime value = *ParseLocalDateTime(moment);
        EXPECT_EQ(AFKTimer::ParseDate(AFKTimer::FormatDate(value)), value) << moment;
    }
    // The round trip alone would accept any consistent format; this pins the padded month-first
    // form on the 24-hour clock.
    EXPECT_EQ(AFKTimer::FormatDate(*ParseLocalDateTime("2026-03-04 09:05:30")), "03/04/2026 09:05:30");
}

}  // namespace
}  // namespace Pelotrix
