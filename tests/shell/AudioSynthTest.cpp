#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/AudioSynth.h"

namespace Pelotrix {
namespace {

struct SynthCase {
    AudioClip (*make)();
    double maxSeconds;
};

const SynthCase kEffects[] = {
    {AudioSynth::Tap, 0.2},         {AudioSynth::Coin, 0.6},     {AudioSynth::Purchase, 0.8},
    {AudioSynth::Hatch, 1.0},       {AudioSynth::Merge, 0.8},    {AudioSynth::Whoosh, 1.0},
    {AudioSynth::Hit, 0.5},         {AudioSynth::Victory, 3},    {AudioSynth::Defeat, 3},
    {AudioSynth::ButtonClick, 0.1}, {AudioSynth::MusicLoop, 60},
};

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(AudioSynth, EveryClipIsAudibleBoundedAndTheSameEachTime) {
    std::set<std::string> names;
    for (const SynthCase& c : kEffects) {
        AudioClip clip = c.make();
        SCOPED_TRACE(clip.name);
        EXPECT_FALSE(clip.name.empty());
        names.insert(clip.name);
        EXPECT_EQ(clip.sampleRate, AudioSynth::sampleRate);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LE(clip.length(), c.maxSeconds);
        bool bounded = std::all_of(clip.samples.begin(), clip.samples.end(),
                                   [](float s) { return std::isfinite(s) && s >= -1 && s <= 1; });
        EXPECT_TRUE(bounded);
        EXPECT_GT(Peak(clip), 0.5f);
        EXPECT_EQ(clip.samples, c.make().samples);
    }
    EXPECT_EQ(names.size(), std::size(kEffects));
}

TEST(AudioSynth, EffectsEndQuietly) {
    // A one-shot that stops at full level clicks; the last millisecond must be near silence.
    for (const SynthCase& c : kEffects) {
        if (c.make == AudioSynth::MusicLoop)
            continue;
        AudioClip clip = c.make();
        SCOPED_TRACE(clip.name);
        size_t tail = static_cast<size_t>(clip.sampleRate / 1000);
        for (size_t i = clip.samples.size() - tail; i < clip.samples.size(); ++i)
            EXPECT_LT(std::abs(clip.samples[i]), 0.05f) << "sample " << i;
    }
}

TEST(AudioSynth, TheMusicLoopsSeamlessly) {
    AudioClip music = AudioSynth::MusicLoop();
    ASSERT_GT(music.length(), 4.0);  // a few bars, not a blip
    const std::vector<float>& s = music.samples;
    // The jump from the last sample back to the first is no larger than the steps the music
    // takes anywhere inside itself.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    float wrapStep = std::abs(s.front() - s.back());
    EXPECT_LE(wrapStep, largestStep);
    EXPECT_LT(wrapStep, 0.02f);
    // No gap either: the music still sounds in the last and first ten milliseconds.
    auto rms = [&](size_t from, size_t count) {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i)
            sum += s[i] * s[i];
        return std::sqrt(sum / count);
    };
    size_t window = static_cast<size_t>(music.sampleRate / 100);
    EXPECT_GT(rms(s.size() - window, window), 0.01);
    EXPECT_GT(rms(0, window), 0.01);
}

}  // namespace
}  // namespace Pelotrix

namespace Pelotrix {
namespace {

// A clip made later knows its length at once and, when made, holds what the synthesiser makes.
TEST(AudioSynth, ClipsMadeLaterAreTheSameClips) {
    for (const SynthCase& c : kEffects) {
        AudioClip made = c.make();
        SCOPED_TRACE(made.name);
        AudioClipPtr later = AudioSynth::MadeLater(c.make);
        EXPECT_FALSE(later->Ready()) << "nothing made until asked";
        EXPECT_EQ(later->name, made.name);
        EXPECT_EQ(later->sampleRate, made.sampleRate);
        EXPECT_EQ(later->sampleCount(), made.sampleCount());
        EXPECT_EQ(later->length(), made.length());
        EXPECT_EQ(later->Samples(), made.samples);
        EXPECT_TRUE(later->Ready());
    }
}

TEST(AudioClip, ALaterClipIsMadeOnceOnAWorkerWhenAsked) {
    std::atomic<int> calls{0};
    std::atomic<bool> onMainThread{true};
    std::thread::id main = std::this_thread::get_id();
    AudioClipPtr clip = AudioClip::MadeLater("hum", 8000, 4, [&] {
        ++calls;
        onMainThread = std::this_thread::get_id() == main;
        return std::vector<float>{0.1f, 0.2f, 0.3f};  // one short: padded with silence
    });
    EXPECT_EQ(clip->sampleCount(), 4);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000);
    AudioClip::MakeInBackground(clip);
    AudioClip::MakeInBackground(clip);  // already under way: nothing more
    for (int i = 0; i < 5000 && !clip->Ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(clip->Ready());
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onMainThread);

    // A clip made at once is ready from the start and needs no worker.
    AudioClip plain;
    plain.samples = {0.5f};
    EXPECT_TRUE(plain.Ready());
    EXPECT_EQ(plain.Samples(), plain.samples);
}

}  // namespace
}  // namespace Pelotrix
