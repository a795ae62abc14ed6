#pragma once

namespace Pelotrix {
class Scene;
class Transform;
class EggUI;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The egg screen of the laboratory: the 3D egg in front of the helix with its looks for
// every egg kind, and the title and buttons on the interface under `canvasRoot`.
EggUI& BuildEggScreen(Scene& scene, Transform& canvasRoot);

// The two bonus offers and the controller that alternates them.
void BuildLaboratoryBonuses(Scene& scene, Transform& canvasRoot);

}  // namespace Pelotrix::Content
