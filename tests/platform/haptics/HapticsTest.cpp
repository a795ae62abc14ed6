/*
 * Plays haptic patterns through the static Haptics calls and reads the effect back as recorded
 * plays, log lines or a shake offset. The shake is sampled over frames run by the fixture's
 * engine, so a test plays first and then runs frames. A test that needs the screen cue installs it
 * with Use; the recording test installs nothing and relies on the recording backend being in
 * place. Taking plays or log lines empties them, so each check sees what came since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"

namespace Pelotrix {
namespace {

// The first test pairs this list with its names table by index, so both must keep the same order
// and length.
const HapticPattern kAll[] = {HapticPattern::Selection,   HapticPattern::Success,
                              HapticPattern::Warning,     HapticPattern::Failure,
                              HapticPattern::LightImpact, HapticPattern::MediumImpact,
                              HapticPattern::HeavyImpact, HapticPattern::RigidImpact,
                              HapticPattern::SoftImpact,  HapticPattern::None};

class HapticsTest : public ::testing::Test {
protected:
    // The engine member is built before SetUp runs, so anything logged while it started is dropped
    // here too.
    void SetUp() override { Debug::TakeLines(); }

    // The largest shake offset seen over each frame from now until `seconds` have passed.
    float PeakShake(double seconds) {
        float peak = Haptics::ShakeOffset().Magnitude();
        // Counts 60 frames to a second and rounds up: 0.075 s gives 4.5, so five frames run.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            engine.RunFrame();
            peak = std::max(peak, Haptics::ShakeOffset().Magnitude());
        }
        return peak;
    }

    Engine engine;
};

TEST_F(HapticsTest, PatternsAreNamedAsTheirMembers) {
    const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                           "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    for (size_t i = 0; i < std::size(kAll); ++i)
        EXPECT_EQ(HapticPatternName(kAll[i]), names[i]);
    EXPECT_EQ(HapticPatternName(static_cast<HapticPattern>(99)), "Unknown");
}

TEST_F(HapticsTest, TheRecordingBackendKeepsPlaysInOrderUntilTaken) {
    Haptics::Play(HapticPattern::SoftImpact);
    Haptics::Play(HapticPattern::LightImpact);
    // The repeated SoftImpact shows that equal plays are kept, not merged.
    Haptics::Play(HapticPattern::SoftImpact);
    std::vector<HapticPattern> expected{HapticPattern::SoftImpact, HapticPattern::LightImpact,
                                        HapticPattern::SoftImpact};
    EXPECT_EQ(Haptics::TakePlayed(), expected);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
    Haptics::Play(HapticPattern::HeavyImpact);
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::HeavyImpact});
    EXPECT_EQ(Haptics::ShakeOffset(), Vector2());
    EXPECT_TRUE(Debug::TakeLines().empty());  // headless plays are silent in the log
}

TEST_F(HapticsTest, TheScreenCueLogsEachPlayAndStillRecords) {
    Haptics::Use<ScreenCueHapticsBackend>();
    Haptics::Play(HapticPattern::SoftImpact);
    Haptics::Play(HapticPattern::LightImpact);
    std::vector<std::string> expectedLines{"Haptic: SoftImpact", "Haptic: LightImpact"};
    EXPECT_EQ(Debug::TakeLines(), expectedLines);
    std::vector<HapticPattern> expected{HapticPattern::SoftImpact, HapticPattern::LightImpact};
    EXPECT_EQ(Haptics::TakePlayed(), expected);
}

TEST_F(HapticsTest, TheShakeDiesOutWithinItsDuration) {
    for (HapticPattern pattern : kAll) {
        if (pattern == HapticPattern::None)
            continue;
        SCOPED_TRACE(std::string(HapticPatternName(pattern)));
        // Installed again for each pattern, so that one pattern's shake is not measured on top of
        // the one before.
        Haptics::Use<ScreenCueHapticsBackend>();
        float duration = ScreenCueHapticsBackend::Duration(pattern);
        EXPECT_GE(duration, 0.15f);
        EXPECT_LE(duration, 0.3f);
        Haptics::Play(pattern);
        // The second call begins by sampling the offset on which the first one ended, so the
        // strict comparison below fails unless the shake has dropped from its peak by half time.
        float first = PeakShake(duration / 2);
        float second = PeakShake(duration / 2);
        EXPECT_GT(first, 0);
        EXPECT_LT(second, first);
        EXPECT_LE(first, ScreenCueHapticsBackend::Strength(pattern) + 1e-4f);
        engine.RunFrame();
        EXPECT_EQ(Haptics::ShakeOffset(), Vector2());
    }
}

TEST_F(HapticsTest, HeavierImpactsShakeHarder) {
    const HapticPattern order[] = {HapticPattern::LightImpact, HapticPattern::MediumImpact,
                                   HapticPattern::HeavyImpact};
    float previous = 0;
    for (HapticPattern pattern : order) {
        SCOPED_TRACE(std::string(HapticPatternName(pattern)));
        Haptics::Use<ScreenCueHapticsBackend>();
        Haptics::Play(pattern);
        // 0.3 s is the longest duration the test above accepts, so the whole shake is covered.
        float peak = PeakShake(0.3);
        EXPECT_GT(peak, previous);
        previous = peak;
    }
}

TEST_F(HapticsTest, NoneIsRecordedButNotFelt) {
    Haptics::Use<ScreenCueHapticsBackend>();
    Haptics::Play(HapticPattern::None);
    EXPECT_EQ(PeakShake(0.1), 0);
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::None});
}

TEST_F(HapticsTest, AnotherBackendHasNothingToTake) {
    // Overrides Play alone and records nothing, which is why TakePlayed has to come back empty
    // although a play reached the backend.
    struct Counting final : HapticsBackend {
        int plays = 0;
        void Play(HapticPattern) override { ++plays; }
    };
    Counting& counting = Haptics::Use<Counting>();
    Haptics::Play(HapticPattern::Success);
    EXPECT_EQ(counting.plays, 1);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
}

}  // namespace
}  // namespace Pelotrix
