/*
 * Pins down how game, wall and local time advance as frames run, and which date texts are parsed.
 * Time is read through static accessors that reflect the engine a test has built, so an Engine
 * must exist before they are checked. The manual clock steps one sixtieth of a second per frame,
 * which lets tests predict times from frame counts.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Pelotrix {
namespace {

using namespace std::chrono;

TEST(TimeTest, FrameKOfTheManualClockIsAtExactlyKSixtieths) {
    Engine engine;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::unscaledTimeAsDouble(), 0.0);
    for (int k = 1; k <= 3600; ++k) {
        engine.RunFrame();
        ASSERT_EQ(Time::frameCount(), k);
        // Compared exactly, so time has to come from the frame number: adding 1/60 up 3600 times
        // would gather rounding error, while 3600 / 60.0 is exactly 60.
        ASSERT_EQ(Time::unscaledTimeAsDouble(), k / 60.0) << "frame " << k;
        ASSERT_EQ(Time::timeAsDouble(), k / 60.0) << "frame " << k;
    }
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
}

TEST(TimeTest, RunForAdvancesAtLeastTheGivenUnscaledTime) {
    Engine engine;
    engine.RunFor(1.0);
    EXPECT_EQ(Time::frameCount(), 60);
    // 0.01 s is shorter than a frame of about 0.0167 s, so it still costs one whole frame, whereas
    // 1.0 s above took exactly 60 and not 61.
    engine.RunFor(0.01);
    EXPECT_EQ(Time::frameCount(), 61);
}

struct ScaleCase {
    float scale;
    // Differs from scale for negative input alone: -1 is clamped to 0, which stops scaled time.
    float expectedScale;  // what Time reports
    // Scaled seconds gained in the 60 frames after the change.
    double scaledAfterOneSecond;
};

class TimeScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScaleTest, ScaledTimeFollowsTheScaleAndUnscaledTimeDoesNot) {
    const ScaleCase& c = GetParam();
    Engine engine;
    // A first second at scale 1 shows that a change does not rescale time already passed: at 0.5
    // the total is 1.0 + 0.5 = 1.5, not 1.0.
    engine.RunFrames(60);
    Time::SetTimeScale(c.scale);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.expectedScale);
    engine.RunFrames(60);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0 + c.scaledAfterOneSecond, 1e-9);
    EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble(), 2.0);
    EXPECT_NEAR(Time::deltaTime(), c.expectedScale / 60.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0f, 1.0}, ScaleCase{0.5f, 0.5f, 0.5},
                                           ScaleCase{2.0f, 2.0f, 2.0}, ScaleCase{0.0f, 0.0f, 0.0},
                                           ScaleCase{-1.0f, 0.0f, 0.0}));

TEST(TimeTest, ScaleChangeInsideAFrameAppliesFromTheNextFrame) {
    Engine engine;
    std::vector<float> deltas;
    // Runs once per frame, so deltas[k - 1] belongs to frame k. The scale changes during frame 2,
    // and deltas[2], from frame 3, is the first halved one.
    engine.AddHook(FramePhase::Contacts, [&] {
        deltas.push_back(Time::deltaTime());
        if (Time::frameCount() == 2)
            Time::SetTimeScale(0.5f);
    });
    engine.RunFrames(4);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_FLOAT_EQ(deltas[1], 1.0f / 60) << "the frame that changed the scale keeps its delta";
    EXPECT_FLOAT_EQ(deltas[2], 0.5f / 60);
    EXPECT_FLOAT_EQ(deltas[3], 0.5f / 60);
    // Two full frames give 2/60 and two halved ones 2 * 0.5/60 = 1/60, so 0.05 s in all.
    EXPECT_NEAR(Time::timeAsDouble(), 2.0 / 60 + 1.0 / 60, 1e-12) << "no jump at the change";
}

TEST(TimeTest, ANewEngineStartsFromZeroWithScaleOne) {
    {
        // This engine is destroyed before the next one is built, leaving ten frames and a scale of
        // 0.25 that must not carry over.
        Engine engine;
        engine.RunFrames(10);
        Time::SetTimeScale(0.25f);
    }
    Engine engine;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeAsDouble(), 0.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    engine.RunFrame();
    EXPECT_EQ(Time::timeAsDouble(), 1.0 / 60);
}

// Adds the time of day to midnight of the date as plain durations, with no time zone involved.
LocalDateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return LocalDateTime(local_days(year(y) / month(mo) / day(d))) + hours(h) + minutes(mi) + seconds(s);
}

TEST(ManualClockTest, SetNowFixesLocalTimeAndFramesAdvanceWallAndLocalTimeTogether) {
    auto owned = std::make_unique<ManualClock>();
    // Taken before the move, since the engine owns the clock afterwards. The reference is good
    // while the engine lives.
    ManualClock& clock = *owned;
    Engine engine(std::move(owned));
    engine.RunFrames(7);  // the moment set applies to the present, whatever the frame

    clock.SetNow(At(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(clock.LocalNow(), At(2024, 3, 5, 10, 0, 0));
    // Wall time is compared as a difference because its absolute value depends on the machine's
    // zone.
    double wallAtSet = clock.WallSeconds();
    engine.RunFrames(60);
    EXPECT_EQ(clock.LocalNow(), At(2024, 3, 5, 10, 0, 1));
    EXPECT_NEAR(clock.WallSeconds() - wallAtSet, 1.0, 1e-6);
    EXPECT_EQ(clock.frames(), 67);

    // The process was away: wall and local time jump, game time does not.
    double gameBefore = Time::unscaledTimeAsDouble();
    clock.SkipWallSeconds(3600);
    engine.RunFrame();
    // 61 frames since the set make about 1.017 s, and the skip adds an hour; the text shows whole
    // seconds, hence 11:00:01.
    EXPECT_EQ(FormatLocalDateTime(clock.LocalNow()), "2024-03-05 11:00:01");
    // The tolerance is wide because wall seconds are near 1.7e9 here, where neighbouring doubles
    // lie about 2.4e-7 apart. Near 1000, below, 1e-9 is enough.
    EXPECT_NEAR(clock.WallSeconds() - wallAtSet, 3601.0 + 1.0 / 60, 1e-4);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - gameBefore, 1.0 / 60, 1e-12);

    clock.SetWallNow(1000.0);
    EXPECT_NEAR(clock.WallSeconds(), 1000.0, 1e-9);
    engine.RunFrames(30);
    EXPECT_NEAR(clock.WallSeconds(), 1000.5, 1e-9);
}

TEST(ManualClockTest, WallTimeOfSetNowMatchesTheMachinesZone) {
    ManualClock clock;
    clock.SetNow(At(2024, 7, 1, 12, 30, 0));
    // Converting back with the system's own zone rules keeps the test valid in whatever zone it
    // runs.
    std::time_t epoch = static_cast<std::time_t>(clock.WallSeconds());
    std::tm fields{};
    localtime_r(&epoch, &fields);
    // tm_year counts from 1900 and tm_mon from 0, so 2024 is 124 and July is 6.
    EXPECT_EQ(fields.tm_year, 124);
    EXPECT_EQ(fields.tm_mon, 6);
    EXPECT_EQ(fields.tm_mday, 1);
    EXPECT_EQ(fields.tm_hour, 12);
    EXPECT_EQ(fields.tm_min, 30);
}

TEST(LocalDateTimeTest, WellFormedTextParsesAndFormatsBack) {
    for (const char* text :
         {"2024-03-05 10:00:00", "1999-12-31 23:59:59", "2024-02-29 00:00:00", "2000-01-01 12:34:56"}) {
        auto parsed = ParseLocalDateTime(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(FormatLocalDateTime(*parsed), text);
    }
    EXPECT_EQ(ParseLocalDateTime("2024-03-05 10:20:30"), At(2024, 3, 5, 10, 20, 30));
}

TEST(LocalDateTimeTest, MalformedOrImpossibleTextIsRefused) {
    // Covers missing parts, wrong separators, stray spaces, unpadded fields and values out of
    // range. 2023-02-29 fails where the leap day 2024-02-29 passes above, and "+024" has the right
    // length but a sign that a lenient number parser would accept.
    for (const char* text :
         {"", "2024-03-05", "2024-03-05 10:00", "2024-03-05T10:00:00", "2024/03/05 10:00:00",
          "2024-03-05 10:00:00 ", " 2024-03-05 10:00:00", "2024-3-05 10:00:00", "2024-13-01 10:00:00",
          "2024-00-10 10:00:00", "2024-02-30 10:00:00", "2023-02-29 10:00:00", "2024-03-05 24:00:00",
          "2024-03-05 10:60:00", "2024-03-05 10:00:60", "2024-03-05 1a:00:00", "+024-03-05 10:00:00"}) {
        EXPECT_FALSE(ParseLocalDateTime(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Pelotrix
