/*
 * Runs Timer against an Engine whose clock moves only when a test calls RunFor, so tick times are
 * exact and no real time passes. StartAsync takes the first second at once and a loop takes one
 * more per second; when the time is spent, the timer runs the given action and leaves "Hatch" in
 * the shared Text. The tests read the outcome from three places: that text, the remaining seconds
 * and the fixture's call counter. FormatTime is checked on its own, without an engine.
 */
#include "incubation/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        text = &GameObject::Create("Display").AddComponent<Text>();
        text->text = "untouched";
        // Throws away lines logged so far, so a test that reads the log sees only its own.
        Debug::TakeLines();
    }
    // The timer is owned by the test body and is therefore destroyed before the fixture's engine
    // and text.
    std::unique_ptr<Timer> Make(float seconds) { return std::make_unique<Timer>(seconds, text); }
    // The action counts in the fixture's `calls`, so loops that make a timer per round must reset
    // it first.
    std::function<void()> Counting() {
        return [this] { ++calls; };
    }

    std::unique_ptr<Engine> engine;
    Ref<Text> text;
    int calls = 0;
};

TEST_F(TimerTest, TenSecondsShowNineAtOnceAndEndNineSecondsLaterWithASecondCall) {
    auto timer = Make(10);
    EXPECT_EQ(text->text, "untouched");  // construction writes nothing
    timer->StartAsync(Counting());
    EXPECT_EQ(text->text, "00:00:09");
    EXPECT_TRUE(timer->IsRunning());

    // Nine seconds are left after the start; the ticks at 1 s to 8 s take eight of them, which
    // leaves one.
    engine->RunFor(8.5);
    EXPECT_EQ(text->text, "00:00:01");
    EXPECT_EQ(calls, 0);

    engine->RunFor(0.6);  // 9.1 s: the last tick spends the time and Stop replaces the zero
    EXPECT_EQ(text->text, "Hatch");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 0);

    engine->RunFor(1.0);  // the loop wakes, finds no time left, runs the action again
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(text->text, "Hatch");
    engine->RunFor(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, OverSubtractionWritesTheNegativeTimeThenHatchAndCallsAtOnce) {
    auto timer = Make(101);
    std::string seenByAction;
    timer->StartAsync([&] {
        ++calls;
        if (calls == 1)
            seenByAction = text->text;
    });
    ASSERT_FLOAT_EQ(timer->RemainingSeconds(), 100);
    // 100 - 1800 = -1700, and 1700 s is 28 min 20 s. The negative time is written before the
    // action runs and "Hatch" after it, which is why the action itself records the text.
    timer->SubtractTime(1800);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenByAction, "00:28:20");  // -1700 s, shown without its sign
    EXPECT_EQ(text->text, "Hatch");
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), -1700);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerTest, StartingWithNoTimeLeftCallsBeforeReturningAndStaysRunning) {
    for (float seconds : {0.0f, -30.0f}) {
        calls = 0;
        auto timer = Make(seconds);
        timer->StartAsync(Counting());
        EXPECT_EQ(calls, 1) << seconds;
        EXPECT_TRUE(timer->IsRunning()) << seconds;
        EXPECT_EQ(text->text, "Hatch") << seconds;

        // The timer still counts as running, so the subtraction is accepted, finds the time spent
        // and runs the action a second time before stopping.
        timer->SubtractTime(5);
        EXPECT_EQ(calls, 2) << seconds;
        EXPECT_FALSE(timer->IsRunning()) << seconds;
        EXPECT_FLOAT_EQ(timer->RemainingSeconds(), seconds - 5) << seconds;
        engine->RunFor(2);
        EXPECT_EQ(calls, 2) << seconds;  // the loop had already ended
    }
}

TEST_F(TimerTest, PauseFreezesTheRemainderShowsBrokenAndResumeContinuesWithin100Ms) {
    auto timer = Make(100);
    timer->StartAsync(Counting());
    // One second goes at the start and one each at 1 s and 2 s: 100 - 3 = 97.
    engine->RunFor(2.5);
    ASSERT_FLOAT_EQ(timer->RemainingSeconds(), 97);

    timer->Pause();
    EXPECT_TRUE(timer->IsRunning());
    engine->RunFor(5);
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 97);
    EXPECT_EQ(text->text, "Broken");

    timer->SubtractTime(10);  // applies while paused
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 87);

    timer->Resume();
    // Slightly more than the 100 ms a paused loop may need to notice the resume; it then takes a
    // second at once, 87 to 86, which is 1 min 26 s.
    engine->RunFor(0.12);
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 86);
    EXPECT_EQ(text->text, "00:01:26");
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, ATimerNeverStartedIgnoresSubtraction) {
    auto timer = Make(50);
    timer->SubtractTime(20);
    timer->SubtractTime(100);
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 50);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(text->text, "untouched");
}

TEST_F(TimerTest, StartingARunningTimerWarnsAndKeepsTheFirstAction) {
    auto timer = Make(30);
    int second = 0;
    timer->StartAsync(Counting());
    timer->StartAsync([&] { ++second; });
    auto lines = Debug::TakeLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("Timer is already running.") != std::string::npos;
                           }),
              lines.end());
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 29);  // no second loop took a second
    // 29 - 100 is below zero, so the timer ends here and shows which of the two actions it kept.
    timer->SubtractTime(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TimerTest, ARestartAfterStopCountsOnOneLoopOnly) {
    auto timer = Make(100);
    timer->StartAsync(Counting());
    engine->RunFor(2.5);  // 97 left, the first loop waiting until 3.0 s
    timer->Stop();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->IsRunning());
    timer->SubtractTime(10);  // stopped: ignored
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 97);

    timer->StartAsync(Counting());
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 96);
    // The new loop ticks three times, 96 to 93. Had the first loop gone on counting, its wake-ups
    // at 0.5, 1.5 and 2.5 s into this run would have taken three more.
    engine->RunFor(3.1);
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 93);
}

TEST_F(TimerTest, ADroppedTimerNeitherWritesNorCalls) {
    for (float seconds : {5.0f, 0.5f}) {
        calls = 0;
        // The start takes the extra second, so 5 s and 0.5 s are left when the timer is dropped;
        // the ten seconds run afterwards would spend either.
        auto timer = Make(seconds + 1);
        timer->StartAsync(Counting());
        engine->RunFor(0.2);
        text->text = "saved";
        timer.reset();
        engine->RunFor(10);
        EXPECT_EQ(text->text, "saved") << seconds;
        EXPECT_EQ(calls, 0) << seconds;
    }
}

TEST_F(TimerTest, ATimerWhoseDisplayIsGoneStillCounts) {
    auto timer = Make(3);
    timer->StartAsync(Counting());
    Object::DestroyImmediate(&text->gameObject());
    // The time is spent at 2 s; stopping at 2.5 s stays ahead of the loop's second call at 3 s.
    engine->RunFor(2.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer->IsRunning());
}

TEST(TimerFormat, HoursMinutesSecondsWithoutSignAndDaysBeyondADay) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The sign is dropped and the time rounded to milliseconds before the fraction of a second is
    // cut: 59.9996 becomes 60.000 and shows a minute, while 59.4 stays at 59. The 400-day row is
    // 34,560,000,000 ms, more than a 32-bit integer holds.
    const Case cases[] = {
        {0, "00:00:00"},
        {59.4f, "00:00:59"},
        {59.9996f, "00:01:00"},  // nearest millisecond
        {0.5f, "00:00:00"},
        {3599, "00:59:59"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {-1700, "00:28:20"},
        {-0.5f, "00:00:00"},
        {-3661, "01:01:01"},
        // A countdown longer than a day shows its days instead of hours modulo 24.
        {86400, "1d 00:00:00"},
        {90000, "1d 01:00:00"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "2d 03:04:05"},
        {-(3 * 86400.0f + 61), "3d 00:01:01"},
        {400 * 86400.0f, "400d 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Timer::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace Pelotrix
