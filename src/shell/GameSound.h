#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shell/HapticKind.h"

namespace Pelotrix {

// The game's sounds by name.
enum class GameSound {
    Tap,
    Coin,
    Purchase,
    Hatch,
    Merge,
    Whoosh,
    Hit,
    Victory,
    Defeat,
    ButtonClick,
    Music,  // the location music, a seamless loop
};

// The synthesised clip of a sound: the same clip for the whole run, whose samples are made
// only when a sound device first needs them (never in a run without one). Throws
// ArgumentOutOfRangeException("sound") for a value outside the enumeration.
AudioClipPtr SoundClip(GameSound sound);

// Starts the location music through the scene's sound facade once the scene runs.
class LocationMusic : public Component {
public:
    float volume = 0.5f;

protected:
    void Start() override;
};

// The short sound that goes with each haptic cue: every action that vibrates is also heard,
// with the vibration switched off too. A cue raised just before a scene change would be cut
// off with the old scene's clips; the next scene plays it again at its start.
class ActionSounds : public Component {
public:
    float volume = 0.6f;

    // The sound of a cue: a light impact (a tap for coins) taps, every other cue clicks.
    static GameSound SoundOf(HapticKind kind);

protected:
    void OnEnable() override;  // listens to the haptic door
    void OnDisable() override;
    void Start() override;  // replays a cue the scene change cut short

private:
    void Play(HapticKind kind);

    Subscription _cue;
};
}  // namespace Pelotrix
