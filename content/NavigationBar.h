#pragma once

#include "foundation/Catalogue.h"

namespace Pelotrix {
class Scene;
class SceneController;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The build index of a location's scene: laboratory 1, incubator 2, nursery 3, mahjong 4,
// library 5.
int BuildIndexOf(Location location);

// The navigation bar along the bottom of the safe area, under `canvas` (a location's main
// screen): "LaboratoryButton", "IncubatorButton", "NurseryButton", "MahjongButton" (with the
// relay that turns a tap on it while disabled into the library invitation) and
// "LibraryButton", each with a drawn icon and a label. The bar is authored as it looks in
// `current` before its controller starts: that location's button marked and disabled, the
// mahjong and library buttons closed. Build it before anything that must cover it (the library
// invitation, pop-ups).
SceneController& BuildNavigationBar(Scene& scene, Transform& canvas, Location current);

// Hands the scene's navigation bar to its egg screen, which locks the bar while it is up.
// Does nothing in a scene without both.
void LockNavigationUnderEggScreen(Scene& scene);

}  // namespace Pelotrix::Content
