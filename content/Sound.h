#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Pelotrix {
class RectTransform;
class Scene;
class SoundButton;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content {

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

// The synthesised clip of a sound: made on first request, then the same clip for the whole
// run. Throws ArgumentOutOfRangeException("sound") for a value outside the enumeration.
AudioClipPtr SoundClip(GameSound sound);

// Starts the location music through the scene's sound facade once the scene runs.
class LocationMusic : public Component {
public:
    float volume = 0.5f;

protected:
    void Start() override;
};

// The scene's sound facade ("SoundManager") and its music ("LocationMusic").
void AddSound(Scene& scene);

// The sound and music toggles ("SoundButton", "MusicButton") side by side in a box
// ("SoundToggles") under `parent`; the caller places the box (280 x 130 canvas units).
RectTransform& BuildSoundToggles(Scene& scene, Transform& parent);

}  // namespace Pelotrix::Content
