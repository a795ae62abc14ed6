/*
 * Gives each GameSound one shared clip, created on first request, and plays clips through the
 * SoundManager when there is one. ActionSounds notes every haptic cue it hears in a record shared
 * by the whole file, then plays its sound. Because that record outlives the component, the next
 * ActionSounds to start can replay a cue whose clip would still be sounding.
 */
#include "shell/GameSound.h"

#include <array>
#include <string>

#include "foundation/Exceptions.h"
#include "platform/core/Time.h"
#include "shell/AudioSynth.h"
#include "shell/SoundManager.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

namespace {

// Music has to stay the last enumerator, as the count comes from it: Music is 10, so the clip
// table has 11 slots.
constexpr size_t kSoundCount = static_cast<size_t>(GameSound::Music) + 1;

using Synthesiser = AudioClip (*)();

Synthesiser SynthesiserOf(GameSound sound) {
    switch (sound) {
        case GameSound::Tap:
            return &AudioSynth::Tap;
        case GameSound::Coin:
            return &AudioSynth::Coin;
        case GameSound::Purchase:
            return &AudioSynth::Purchase;
        case GameSound::Hatch:
            return &AudioSynth::Hatch;
        case GameSound::Merge:
            return &AudioSynth::Merge;
        case GameSound::Whoosh:
            return &AudioSynth::Whoosh;
        case GameSound::Hit:
            return &AudioSynth::Hit;
        case GameSound::Victory:
            return &AudioSynth::Victory;
        case GameSound::Defeat:
            return &AudioSynth::Defeat;
        case GameSound::ButtonClick:
            return &AudioSynth::ButtonClick;
        case GameSound::Music:
            return &AudioSynth::MusicLoop;
    }
    throw ArgumentOutOfRangeException("sound");
}

// The last cue heard in any scene, by unscaled time.
struct HeardCue {
    HapticKind kind = HapticKind::None;
    // Negative until the first cue is heard, which keeps Start from replaying anything.
    double at = -1;
};
HeardCue lastCue;

}  // namespace

AudioClipPtr SoundClip(GameSound sound) {
    static std::array<AudioClipPtr, kSoundCount> clips;
    auto index = static_cast<size_t>(sound);
    // A negative value turns into a huge index in the cast, so this one comparison rejects both
    // ends before the table is touched.
    if (index >= kSoundCount)
        throw ArgumentOutOfRangeException("sound");
    if (!clips[index])
        clips[index] = AudioSynth::MadeLater(SynthesiserOf(sound));
    return clips[index];
}

void LocationMusic::Start() {
    if (Managers::SoundManager* manager = Managers::SoundManager::Instance())
        manager->PlayMusic(SoundClip(GameSound::Music), volume);
}

GameSound ActionSounds::SoundOf(HapticKind kind) {
    return kind == HapticKind::LightImpact ? GameSound::Tap : GameSound::ButtonClick;
}

void ActionSounds::OnEnable() {
    _cue.Connect(VibrationManager::OnCue, [this](HapticKind kind) {
        // Noted before playing, so the cue is kept even when no SoundManager is there to sound it.
        lastCue = {kind, Time::unscaledTimeAsDouble()};
        Play(kind);
    });
}

void ActionSounds::OnDisable() {
    _cue.Reset();
}

void ActionSounds::Start() {
    if (lastCue.at < 0)
        return;
    double since = Time::unscaledTimeAsDouble() - lastCue.at;
    // With a clip of 0.2 s, a cue 0.1 s old is played again from its beginning, while one 0.3 s
    // old has already ended and stays silent. Replaying doesn't renew the noted time.
    if (since >= 0 && since < SoundClip(SoundOf(lastCue.kind))->length())
        Play(lastCue.kind);
}

void ActionSounds::Play(HapticKind kind) {
    if (Managers::SoundManager* manager = Managers::SoundManager::Instance())
        manager->PlaySound(SoundClip(SoundOf(kind)), volume);
}

}  // namespace Pelotrix
