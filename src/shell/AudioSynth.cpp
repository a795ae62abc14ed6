#include "shell/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace Pelotrix::AudioSynth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Each clip's length, so that a clip made later knows it before it is made.
constexpr double kSecondsTap = 0.08;
constexpr double kSecondsButtonClick = 0.05;
constexpr double kSecondsCoin = 0.42;
constexpr double kSecondsPurchase = 0.5;
constexpr double kSecondsHatch = 0.6;
constexpr double kSecondsMerge = 0.45;
constexpr double kSecondsWhoosh = 0.5;
constexpr double kSecondsHit = 0.25;
constexpr double kSecondsVictory = 1.6;
constexpr double kSecondsDefeat = 1.7;
constexpr int kMusicBeatSamples = 26460;  // 0.6 s
constexpr int kMusicBeats = 16;
constexpr float kPeak = 0.9f;

// A fixed-seed noise source: the same clip on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed) {}
    float Next() {  // [-1, 1)
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t _state;
};

// A band-pass filter (state-variable form) for shaping noise.
class BandPass {
public:
    float Process(float input, float frequency, float q) {
        float f =
            2.0f * static_cast<float>(std::sin(kTwoPi * 0.5 * std::min(frequency, 8000.0f) / sampleRate));
        float damping = 1.0f / q;
        _low += f * _band;
        float high = input - _low - damping * _band;
        _band += f * high;
        return _band;
    }

private:
    float _low = 0;
    float _band = 0;
};

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * sampleRate));
}

AudioClip Blank(std::string name, double seconds) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<size_t>(Samples(seconds)), 0.0f);
    return clip;
}

// Scales the clip so its loudest sample is kPeak.
AudioClip Finish(AudioClip clip) {
    float peak = 0;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        float gain = kPeak / peak;
        for (float& s : clip.samples)
            s *= gain;
    }
    return clip;
}

// Attack, then an exponential decay; zero after `length` seconds.
float Envelope(double t, double attack, double decay, double length) {
    if (t < 0 || t >= length)
        return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = std::exp(-std::max(0.0, t - attack) / decay);
    // A short fade at the very end, so no note stops with a click.
    double tail = std::min(1.0, (length - t) / 0.005);
    return static_cast<float>(a * d * tail);
}

// A tone of a few harmonics (`brightness` 0: pure sine) with its envelope, added at `start`.
// `wrap` folds what runs past the end back to the beginning (for loops).
void AddTone(AudioClip& clip, double start, double frequency, double length, float gain, double attack,
             double decay, float brightness, bool wrap = false) {
    int n = clip.sampleCount();
    int first = Samples(start);
    int count = Samples(length);
    for (int i = 0; i < count; ++i) {
        int index = first + i;
        if (wrap)
            index %= n;
        else if (index >= n)
            break;
        double t = static_cast<double>(i) / sampleRate;
        double phase = kTwoPi * frequency * t;
        double wave = std::sin(phase) + brightness * 0.5 * std::sin(2 * phase) +
                      brightness * 0.25 * std::sin(3 * phase);
        clip.samples[static_cast<size_t>(index)] +=
            gain * Envelope(t, attack, decay, length) * static_cast<float>(wave);
    }
}

// A tone whose frequency glides from `from` to `to` over its length.
void AddSweep(AudioClip& clip, double start, double from, double to, double length, float gain, double attack,
              double decay) {
    int first = Samples(start);
    int count = Samples(length);
    double phase = 0;
    for (int i = 0; i < count && first + i < clip.sampleCount(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double frequency = from * std::pow(to / from, t / length);
        phase += kTwoPi * frequency / sampleRate;
        clip.samples[static_cast<size_t>(first + i)] +=
            gain * Envelope(t, attack, decay, length) * static_cast<float>(std::sin(phase));
    }
}

// Band-passed noise whose centre frequency follows `centre(t)` (t from 0 to 1).
void AddNoise(AudioClip& clip, double start, double length, float gain, double attack, double decay,
              const std::function<double(double)>& centre, float q, uint32_t seed) {
    Noise noise(seed);
    BandPass filter;
    int first = Samples(start);
    int count = Samples(length);
    for (int i = 0; i < count && first + i < clip.sampleCount(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        float filtered = filter.Process(noise.Next(), static_cast<float>(centre(t / length)), q);
        clip.samples[static_cast<size_t>(first + i)] += gain * Envelope(t, attack, decay, length) * filtered;
    }
}

}  // namespace

AudioClip Tap() {
    AudioClip clip = Blank("Tap", kSecondsTap);
    AddSweep(clip, 0, 720, 420, 0.08, 1.0f, 0.002, 0.02);
    AddNoise(
        clip, 0, 0.02, 0.4f, 0.0005, 0.005, [](double) { return 3000.0; }, 2, 11);
    return Finish(std::move(clip));
}

AudioClip ButtonClick() {
    AudioClip clip = Blank("ButtonClick", kSecondsButtonClick);
    AddTone(clip, 0, 1760, 0.05, 0.8f, 0.001, 0.012, 0.6f);
    AddNoise(
        clip, 0, 0.01, 0.3f, 0.0005, 0.003, [](double) { return 5000.0; }, 3, 12);
    return Finish(std::move(clip));
}

AudioClip Coin() {
    AudioClip clip = Blank("Coin", kSecondsCoin);
    AddTone(clip, 0, Midi(83), 0.09, 0.7f, 0.002, 0.05, 0.4f);     // B5
    AddTone(clip, 0.07, Midi(88), 0.35, 0.8f, 0.002, 0.12, 0.4f);  // E6
    return Finish(std::move(clip));
}

AudioClip Purchase() {
    AudioClip clip = Blank("Purchase", kSecondsPurchase);
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        double length = i == 3 ? 0.29 : 0.12;
        AddTone(clip, 0.07 * i, Midi(notes[i]), length, 0.6f, 0.003, i == 3 ? 0.12 : 0.05, 0.5f);
    }
    return Finish(std::move(clip));
}

AudioClip Hatch() {
    AudioClip clip = Blank("Hatch", kSecondsHatch);
    const double cracks[] = {0.0, 0.09, 0.16};
    for (int i = 0; i < 3; ++i)
        AddNoise(
            clip, cracks[i], 0.06, 1.0f, 0.0005, 0.012, [](double) { return 2500.0; }, 1.5f,
            static_cast<uint32_t>(21 + i));
    AddSweep(clip, 0.2, 180, 70, 0.4, 0.8f, 0.005, 0.12);
    return Finish(std::move(clip));
}

AudioClip Merge() {
    AudioClip clip = Blank("Merge", kSecondsMerge);
    AddNoise(
        clip, 0, 0.45, 1.0f, 0.03, 0.12, [](double u) { return 400.0 + 1800.0 * u; }, 1.2f, 31);
    AddSweep(clip, 0, 220, 660, 0.35, 0.5f, 0.02, 0.12);
    return Finish(std::move(clip));
}

AudioClip Whoosh() {
    AudioClip clip = Blank("Whoosh", kSecondsWhoosh);
    Noise noise(41);
    BandPass filter;
    for (int i = 0; i < clip.sampleCount(); ++i) {
        double u = static_cast<double>(i) / clip.sampleCount();
        double centre = 300.0 + 2200.0 * std::sin(3.14159265 * u);
        float bell = static_cast<float>(std::pow(std::sin(3.14159265 * u), 2));
        clip.samples[static_cast<size_t>(i)] =
            bell * filter.Process(noise.Next(), static_cast<float>(centre), 2.0f);
    }
    return Finish(std::move(clip));
}

AudioClip Hit() {
    AudioClip clip = Blank("Hit", kSecondsHit);
    AddSweep(clip, 0, 160, 50, 0.25, 1.0f, 0.002, 0.06);
    AddNoise(
        clip, 0, 0.05, 0.6f, 0.0005, 0.01, [](double) { return 1200.0; }, 1.0f, 51);
    return Finish(std::move(clip));
}

AudioClip Victory() {
    AudioClip clip = Blank("Victory", kSecondsVictory);
    const double run[] = {67, 72, 76};  // G4 C5 E5
    for (int i = 0; i < 3; ++i)
        AddTone(clip, 0.13 * i, Midi(run[i]), 0.16, 0.5f, 0.004, 0.08, 0.6f);
    for (double note : {72.0, 76.0, 79.0, 84.0})  // the closing C major chord
        AddTone(clip, 0.42, Midi(note), 1.18, 0.35f, 0.01, 0.45, 0.6f);
    return Finish(std::move(clip));
}

AudioClip Defeat() {
    AudioClip clip = Blank("Defeat", kSecondsDefeat);
    const double notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
    for (int i = 0; i < 4; ++i) {
        double length = i == 3 ? 0.8 : 0.32;
        AddTone(clip, 0.3 * i, Midi(notes[i]), length, 0.6f, 0.02, i == 3 ? 0.35 : 0.2, 0.2f);
    }
    return Finish(std::move(clip));
}

AudioClip MusicLoop() {
    // 4 bars of 4/4 at about 100 beats a minute. The beat is a whole number of samples and every
    // note is folded round the end, so the last sample leads into the first as any two
    // neighbouring samples do.
    const int beatSamples = kMusicBeatSamples;
    const double beat = static_cast<double>(beatSamples) / sampleRate;
    AudioClip clip;
    clip.name = "MusicLoop";
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<size_t>(beatSamples) * kMusicBeats, 0.0f);

    // C, A minor, F, G: root of each bar's chord and its triad.
    const double roots[] = {48, 45, 41, 43};
    const double triads[][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // A pentatonic line in eighths, two bars long, played twice.
    const double melody[] = {72, 76, 79, 76, 74, 72, 69, 72, 69, 72, 76, 74, 72, 69, 67, 69};
    for (int bar = 0; bar < 4; ++bar) {
        double barStart = 4 * beat * bar;
        for (double note : triads[bar])
            AddTone(clip, barStart, Midi(note), 4 * beat + 0.4, 0.12f, 0.25, 2.5, 0.15f, true);
        for (int b = 0; b < 4; ++b)
            AddTone(clip, barStart + b * beat, Midi(roots[bar]), beat, 0.3f, 0.01, 0.3, 0.3f, true);
    }
    for (int i = 0; i < 32; ++i)
        AddTone(clip, i * beat / 2, Midi(melody[i % 16]), beat * 0.9, 0.18f, 0.005, 0.18, 0.5f, true);
    return Finish(std::move(clip));
}

AudioClipPtr MadeLater(AudioClip (*make)()) {
    struct Known {
        AudioClip (*make)();
        const char* name;
        int sampleCount;
    };
    static const Known known[] = {
        {&Tap, "Tap", Samples(kSecondsTap)},
        {&ButtonClick, "ButtonClick", Samples(kSecondsButtonClick)},
        {&Coin, "Coin", Samples(kSecondsCoin)},
        {&Purchase, "Purchase", Samples(kSecondsPurchase)},
        {&Hatch, "Hatch", Samples(kSecondsHatch)},
        {&Merge, "Merge", Samples(kSecondsMerge)},
        {&Whoosh, "Whoosh", Samples(kSecondsWhoosh)},
        {&Hit, "Hit", Samples(kSecondsHit)},
        {&Victory, "Victory", Samples(kSecondsVictory)},
        {&Defeat, "Defeat", Samples(kSecondsDefeat)},
        {&MusicLoop, "MusicLoop", kMusicBeatSamples * kMusicBeats},
    };
    for (const Known& k : known)
        if (k.make == make)
            return AudioClip::MadeLater(k.name, sampleRate, k.sampleCount, [make] { return make().samples; });
    return std::make_shared<const AudioClip>(make());
}

}  // namespace Pelotrix::AudioSynth
