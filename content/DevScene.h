#pragma once

namespace Pelotrix {
class Engine;
class Scene;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The development scene, outside the game's locations: every kind of 3D item and interface
// widget at once, for looking at the renderer and the interface and for the window tests.
// `DevSphere` has a collider and turns gold when tapped (through the main camera's ray).
inline constexpr int kDevSceneIndex = 100;
void BuildDevScene(Scene& scene);

}  // namespace Pelotrix::Content
