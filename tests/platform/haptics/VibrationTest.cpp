/*
 * Checks the step lists that VibrationPattern returns for the haptic cues: their shape, their
 * total length and how the cues compare with each other. A list alternates vibration and pause in
 * milliseconds, beginning and ending with vibration. Total therefore includes the pauses, while
 * Pulses counts the vibrations alone.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/haptics/Vibration.h"

using namespace Pelotrix;

namespace {

int Total(const std::vector<int>& pattern) {
    return std::accumulate(pattern.begin(), pattern.end(), 0);
}

// Vibrations sit at the even indexes, so rounding up counts them: 3 steps (on, off, on) give 2
// pulses, and an empty pattern gives 0.
size_t Pulses(const std::vector<int>& pattern) {
    return (pattern.size() + 1) / 2;
}

}  // namespace

TEST(VibrationPattern, EveryPatternIsWellFormed) {
    const HapticPattern felt[] = {
        HapticPattern::Selection,   HapticPattern::Success,     HapticPattern::Warning,
        HapticPattern::Failure,     HapticPattern::LightImpact, HapticPattern::MediumImpact,
        HapticPattern::HeavyImpact, HapticPattern::RigidImpact, HapticPattern::SoftImpact};
    for (HapticPattern pattern : felt) {
        SCOPED_TRACE(std::string(HapticPatternName(pattern)));
        auto steps = VibrationPattern(pattern);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.size() % 2, 1u) << "starts and ends with vibration";
        for (int ms : steps)
            EXPECT_GT(ms, 0);
        EXPECT_LE(Total(steps), 400) << "a cue, not a buzz";
    }
    EXPECT_TRUE(VibrationPattern(HapticPattern::None).empty());
    // A value outside the enum must give the same empty list as None rather than end up at some
    // cue.
    EXPECT_TRUE(VibrationPattern(static_cast<HapticPattern>(99)).empty());
}

TEST(VibrationPattern, HeavierFeelsStrongerAndNotificationsPulse) {
    EXPECT_LT(Total(VibrationPattern(HapticPattern::Selection)),
              Total(VibrationPattern(HapticPattern::LightImpact)));
    EXPECT_LT(Total(VibrationPattern(HapticPattern::LightImpact)),
              Total(VibrationPattern(HapticPattern::MediumImpact)));
    EXPECT_LT(Total(VibrationPattern(HapticPattern::MediumImpact)),
              Total(VibrationPattern(HapticPattern::HeavyImpact)));
    EXPECT_EQ(Pulses(VibrationPattern(HapticPattern::Success)), 2u);
    EXPECT_EQ(Pulses(VibrationPattern(HapticPattern::Warning)), 2u);
    EXPECT_EQ(Pulses(VibrationPattern(HapticPattern::Failure)), 3u);
    EXPECT_LT(Total(VibrationPattern(HapticPattern::Success)),
              Total(VibrationPattern(HapticPattern::Failure)));
}
