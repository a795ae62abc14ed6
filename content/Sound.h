#pragma once

#include "shell/GameSound.h"

namespace Pelotrix {
class RectTransform;
class Scene;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The scene's sound facade ("SoundManager"), its music ("LocationMusic") and the sounds of
// the haptic cues ("ActionSounds").
void AddSound(Scene& scene);

// The sound and music toggles ("SoundButton", "MusicButton") as two settings rows, one above
// the other, in a box ("SoundToggles") under `parent`; the caller places the box (640 x 260
// canvas units).
RectTransform& BuildSoundToggles(Scene& scene, Transform& parent);

}  // namespace Pelotrix::Content
