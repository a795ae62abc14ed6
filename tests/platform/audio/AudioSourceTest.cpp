/*
 * Plays an audio source on a silent device that records the state of its voices, and checks both
 * the source's own clock and what it passes on. Time moves only by engine frames of a sixtieth of
 * a second, so clip lengths turn into frame counts: 0.5 s is 30 frames. The device belongs to
 * Audio once installed, and the fixture keeps a bare pointer for looking at it. Since the time
 * scale and the device are global, TearDown resets both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Pelotrix {
namespace {

// Fills the clip with a constant level. Half a second makes 600 samples, and one frame of play
// covers 20 of them.
AudioClipPtr ClipOfSeconds(double seconds, const char* name = "clip") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1200;
    clip->samples.assign(static_cast<size_t>(seconds * 1200), 0.25f);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        auto owned = std::make_unique<SilentAudioDevice>();
        device = owned.get();
        Audio::SetDevice(std::move(owned));
        source.clip = ClipOfSeconds(0.5);  // 30 frames
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        // Fixture members are destroyed only after TearDown, so the source is still alive when its
        // device is taken away here.
        Audio::SetDevice(nullptr);
    }
    // The first voice made on a fresh SilentAudioDevice has id 1, which is the source's as long as
    // no other source plays before it.
    const SilentAudioDevice::Voice* Voice() const { return device->Find(1); }

    SilentAudioDevice* device = nullptr;
    // Members are initialised in the order they are declared, so the engine has to stand before
    // the object created in it.
    Engine engine;
    GameObject& object = GameObject::Create("Sound");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, AOneShotStopsPlayingOnceItsLengthHasPassed) {
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(Voice(), nullptr);
    EXPECT_TRUE(Voice()->playing);
    EXPECT_EQ(Voice()->clip, source.clip);
    engine.RunFrames(29);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 / 60.0, 1e-9);
    engine.RunFrame();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_FALSE(Voice()->playing);
}

TEST_F(AudioSourceTest, TheTimeScaleDoesNotSlowSound) {
    // A scale of zero halts scaled time. The clip still ends after its 30 frames because the
    // source counts unscaled time.
    Time::SetTimeScale(0);
    source.Play();
    engine.RunFrames(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsItsTime) {
    source.clip = ClipOfSeconds(0.4);
    source.loop = true;
    source.Play();
    engine.RunFrames(90);  // 1.5 s: 0.3 s into the fourth pass
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3, 1e-9);
    EXPECT_TRUE(Voice()->loop);
}

TEST_F(AudioSourceTest, SwitchingLoopOffEndsAtTheEndOfTheCurrentPass) {
    source.clip = ClipOfSeconds(0.4);
    source.loop = true;
    source.Play();
    engine.RunFrames(30);  // 0.5 s: 0.1 s into the second pass
    source.loop = false;
    // The changed field reaches the voice during the next frame, not at the assignment.
    engine.RunFrame();
    EXPECT_FALSE(Voice()->loop);
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrames(16);  // frame 47: the second pass ends at 0.8 s, frame 48
    EXPECT_TRUE(source.isPlaying());
    // This lands on frame 49, one past the nominal end, so rounding in the summed frame times
    // cannot decide the result.
    engine.RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseContinues) {
    source.Play();
    engine.RunFrames(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_TRUE(Voice()->paused);
    // Far longer than the 30-frame clip: a clock that kept running during the pause would show up
    // in the position below.
    engine.RunFrames(100);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 10 / 60.0, 1e-9);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(Voice()->paused);
    engine.RunFrames(19);
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrame();  // 10 + 20 frames of play in all
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, CallsThatDoNotApplyInTheCurrentStateChangeNothing) {
    source.UnPause();  // stopped: nothing to resume
    EXPECT_FALSE(source.isPlaying());
    source.Pause();  // stopped: nothing to pause
    EXPECT_FALSE(source.isPaused());

    source.Play();
    engine.RunFrames(30);
    source.Pause();  // the clip has ended: a pause must not bring it back
    EXPECT_FALSE(source.isPaused());
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.Pause();
    // Stop has to clear the pause as well as the position, otherwise the UnPause below would
    // revive the sound.
    source.Stop();
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0);
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayStartsOverFromTheBeginning) {
    source.Play();
    engine.RunFrames(20);
    source.Play();
    EXPECT_EQ(source.time(), 0);
    engine.RunFrames(20);
    EXPECT_TRUE(source.isPlaying());  // 40 frames since the first Play
    source.Pause();
    // Play on a paused source starts it afresh and must lift the pause on the device's voice too.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(Voice()->paused);
}

TEST_F(AudioSourceTest, FieldsReachTheDeviceClamped) {
    source.volume = 1.5f;
    source.priority = 0;
    source.Play();
    EXPECT_EQ(Voice()->volume, 1);
    EXPECT_EQ(Voice()->priority, 0);
    // The field itself keeps the out-of-range value. Only what the voice receives is limited to 0
    // to 1.
    source.volume = -0.5f;
    engine.RunFrame();
    EXPECT_EQ(Voice()->volume, 0);
    source.volume = 0.4f;
    engine.RunFrame();
    EXPECT_FLOAT_EQ(Voice()->volume, 0.4f);
    EXPECT_TRUE(source.isPlaying());  // a silent source still plays
}

TEST_F(AudioSourceTest, ADisabledSourceNeitherPlaysNorKeepsPlaying) {
    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(Voice()->playing);
    // Empties the log so that the count below covers only the refused Play.
    Debug::TakeLines();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Debug::TakeLines().size(), 1u);
    object.SetActive(true);
    EXPECT_FALSE(source.isPlaying());  // not restarted without playOnAwake
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Debug::TakeLines().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& other = GameObject::Create("Music");
    // Inactive before the component is added, so the clip and playOnAwake are already set when the
    // source is first enabled.
    other.SetActive(false);
    auto& music = other.AddComponent<AudioSource>();
    music.clip = ClipOfSeconds(1);
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying());
    other.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceFreesItsVoice) {
    source.Play();
    EXPECT_EQ(device->voiceCount(), 1);
    Object::Destroy(&object);
    // Destroy takes effect within the frame. From then on object and source refer to something
    // destroyed, so only the device is examined.
    engine.RunFrame();
    EXPECT_EQ(device->voiceCount(), 0);
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverPlayingSourcesWhereTheyAre) {
    source.clip = ClipOfSeconds(2);
    source.volume = 0.3f;
    source.Play();
    engine.RunFrames(12);
    auto replacement = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice* now = replacement.get();
    Audio::SetDevice(std::move(replacement));
    // The old device was owned by Audio and went with the replacement, so the pointer must not be
    // used again.
    device = nullptr;
    engine.RunFrame();
    ASSERT_EQ(now->voiceCount(), 1);
    const SilentAudioDevice::Voice* voice = now->Find(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->playing);
    EXPECT_FLOAT_EQ(voice->volume, 0.3f);
    // Twelve frames on the old device and one on the new: the position carries over instead of
    // starting again.
    EXPECT_NEAR(source.time(), 13 / 60.0, 1e-9);
}

}  // namespace
}  // namespace Pelotrix
