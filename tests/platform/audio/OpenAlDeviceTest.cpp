#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef PELOTRIX_HAS_WINDOW

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/openal/OpenAlDevice.h"

namespace Pelotrix {
namespace {

// OpenAL reads its backend list and settings once per process, so each case runs in a fresh
// child process with its own environment: no backend at all (a machine without sound), or
// OpenAL's null output, which plays into nothing but behaves as a real device.
class OpenAlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

AudioClipPtr Clip(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 0.1f);
    return clip;
}

// Settings for OpenAL in a file of their own; `sources` caps the AL sources it hands out.
void UseNullOutput(int sources) {
    std::string path = ::testing::TempDir() + "pelotrix_alsoft_" + std::to_string(sources) + ".conf";
    std::ofstream(path) << "[general]\nsources = " << sources << "\n";
    setenv("ALSOFT_CONF", path.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}

// In the child: a failed check ends it with exit code 1 and says which.
#define CHILD_CHECK(condition)                                      \
    do {                                                            \
        if (!(condition)) {                                         \
            std::fprintf(stderr, "check failed: %s\n", #condition); \
            std::exit(1);                                           \
        }                                                           \
    } while (false)

void WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnceChild() {
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    Debug::TakeLines();
    std::unique_ptr<AudioDevice> device = OpenAudioDevice();
    CHILD_CHECK(device != nullptr);
    CHILD_CHECK(device->isSilent());
    std::vector<std::string> lines = Debug::TakeLines();
    CHILD_CHECK(lines.size() == 1);
    CHILD_CHECK(lines[0].find("silent") != std::string::npos);
    std::exit(0);
}

// ALSA itself fails to open its default output (the way it does on a machine without a sound
// card, whatever card this machine has): neither ALSA nor OpenAL may write a line of their own.
void SoundLibrariesSayNothingOfAMissingDeviceChild() {
    std::string path = ::testing::TempDir() + "pelotrix_no_card_asound.conf";
    std::ofstream(path) << "pcm.!default { type plug slave.pcm \"pelotrix_no_such_pcm\" }\n";
    setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    unsetenv("ALSOFT_LOGLEVEL");
    Debug::SetEcho(false);
    std::unique_ptr<AudioDevice> device = OpenAudioDevice();
    CHILD_CHECK(device != nullptr && device->isSilent());
    std::exit(0);
}

void VoicesPlayPauseResumeAndStopThroughOpenAlChild() {
    UseNullOutput(16);
    Debug::TakeLines();
    std::unique_ptr<AudioDevice> opened = OpenAudioDevice();
    CHILD_CHECK(!opened->isSilent());
    CHILD_CHECK(Debug::TakeLines().empty());
    auto* device = dynamic_cast<OpenAlDevice*>(opened.get());
    CHILD_CHECK(device != nullptr);
    VoiceId voice = device->CreateVoice();
    CHILD_CHECK(device->sourceCount() == 0);  // a source only once it plays
    device->SetLooping(voice, true);
    device->Play(voice, Clip(0.5), 0);
    CHILD_CHECK(device->IsSourcePlaying(voice));
    device->Pause(voice);
    CHILD_CHECK(!device->IsSourcePlaying(voice));
    device->Resume(voice);
    CHILD_CHECK(device->IsSourcePlaying(voice));
    device->Stop(voice);
    CHILD_CHECK(!device->IsSourcePlaying(voice));
    device->Resume(voice);  // a stopped voice stays stopped
    CHILD_CHECK(!device->IsSourcePlaying(voice));
    device->DestroyVoice(voice);
    CHILD_CHECK(device->sourceCount() == 0);
    std::exit(0);
}

// A clip still being made does not hold up the frame that plays it: the voice waits, and the
// device's update starts it once the worker is done, as far into the clip as it would be by then.
void AVoiceWaitsForItsClipToBeMadeChild() {
    UseNullOutput(16);
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open();
    CHILD_CHECK(device != nullptr);
    std::atomic<bool> release{false};
    AudioClipPtr clip = AudioClip::MadeLater("slow", 22050, 22050 * 4, [&] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<float>(22050 * 4, 0.1f);
    });
    VoiceId voice = device->CreateVoice();
    device->Play(voice, clip, 0.5);
    CHILD_CHECK(device->IsWaiting(voice));
    CHILD_CHECK(!device->IsSourcePlaying(voice));
    device->Update();
    CHILD_CHECK(device->IsWaiting(voice));  // not made yet
    release = true;
    for (int i = 0; i < 2000 && !clip->Ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CHILD_CHECK(clip->Ready());
    device->Update();
    CHILD_CHECK(!device->IsWaiting(voice));
    CHILD_CHECK(device->IsSourcePlaying(voice));

    // Stopped while waiting: it never starts.
    AudioClipPtr other =
        AudioClip::MadeLater("other", 22050, 2205, [] { return std::vector<float>(2205, 0.1f); });
    VoiceId quiet = device->CreateVoice();
    device->Play(quiet, other, 0);
    device->Stop(quiet);
    (void)other->Samples();
    device->Update();
    CHILD_CHECK(!device->IsWaiting(quiet) && !device->IsSourcePlaying(quiet));
    std::exit(0);
}

void AFullDeviceGivesWayOnlyToMoreImportantVoicesChild() {
    UseNullOutput(2);
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open();
    CHILD_CHECK(device != nullptr);
    VoiceId music = device->CreateVoice(), chatter = device->CreateVoice();
    VoiceId coin = device->CreateVoice(), murmur = device->CreateVoice();
    device->SetPriority(music, 100);
    device->SetPriority(chatter, 200);
    device->SetPriority(coin, 0);
    device->SetPriority(murmur, 250);
    device->SetLooping(music, true);
    device->SetLooping(chatter, true);
    device->Play(music, Clip(1), 0);
    device->Play(chatter, Clip(1), 0);
    CHILD_CHECK(device->IsSourcePlaying(music) && device->IsSourcePlaying(chatter));
    // Both sources are taken: the coin takes the least important one.
    device->Play(coin, Clip(1), 0);
    CHILD_CHECK(device->IsSourcePlaying(coin));
    CHILD_CHECK(device->IsSourcePlaying(music));
    CHILD_CHECK(!device->IsSourcePlaying(chatter));
    // Nothing playing matters less than the murmur: it does not play.
    device->Play(murmur, Clip(1), 0);
    CHILD_CHECK(!device->IsSourcePlaying(murmur));
    CHILD_CHECK(device->IsSourcePlaying(music) && device->IsSourcePlaying(coin));
    // A stopped voice's source is free for anyone.
    device->Stop(music);
    device->Play(murmur, Clip(1), 0);
    CHILD_CHECK(device->IsSourcePlaying(murmur));
    std::exit(0);
}

void ASourceDrivesTheDeviceFromGameTimeChild() {
    UseNullOutput(16);
    auto owned = OpenAlDevice::Open();
    CHILD_CHECK(owned != nullptr);
    OpenAlDevice* device = owned.get();
    Audio::SetDevice(std::move(owned));
    {
        Engine engine;
        auto& source = GameObject::Create("Sound").AddComponent<AudioSource>();
        source.clip = Clip(0.25);  // 15 frames of game time
        source.Play();
        CHILD_CHECK(device->IsSourcePlaying(1));
        engine.RunFrames(15);
        CHILD_CHECK(!source.isPlaying());
        // The game's account ends the voice even if the device's own clock lags.
        CHILD_CHECK(!device->IsSourcePlaying(1));
    }
    Audio::SetDevice(nullptr);
    std::exit(0);
}

TEST_F(OpenAlDeviceTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    EXPECT_EXIT(WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnceChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenAlDeviceTest, SoundLibrariesSayNothingOfAMissingDevice) {
    // The whole of the child's stderr is the game's one line.
    EXPECT_EXIT(SoundLibrariesSayNothingOfAMissingDeviceChild(), ::testing::ExitedWithCode(0),
                ::testing::MatchesRegex("Sound is off: [^\n]*silent\n"));
}

TEST_F(OpenAlDeviceTest, VoicesPlayPauseResumeAndStopThroughOpenAl) {
    EXPECT_EXIT(VoicesPlayPauseResumeAndStopThroughOpenAlChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenAlDeviceTest, AVoiceWaitsForItsClipToBeMade) {
    EXPECT_EXIT(AVoiceWaitsForItsClipToBeMadeChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenAlDeviceTest, AFullDeviceGivesWayOnlyToMoreImportantVoices) {
    EXPECT_EXIT(AFullDeviceGivesWayOnlyToMoreImportantVoicesChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenAlDeviceTest, ASourceDrivesTheDeviceFromGameTime) {
    EXPECT_EXIT(ASourceDrivesTheDeviceFromGameTimeChild(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Pelotrix

#endif  // PELOTRIX_HAS_WINDOW
