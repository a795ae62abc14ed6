#pragma once

namespace Pelotrix {

class Engine;

// Hooks every platform module into a new engine in the order a frame needs them: input, then
// pointer dispatch over this frame's events, the interface layout pass, then drawing (3D
// renderers with the interface as an overlay on top). Pointer presses that hit no interface
// element go to the first collider on the main camera's ray; `tap` on a 3D object aims at its
// projection. Haptic screen cues shake the whole picture.
void AttachPlatform(Engine& engine);

}  // namespace Pelotrix
