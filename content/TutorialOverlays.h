#pragma once

#include "foundation/Catalogue.h"

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The first-time hints of a location, added once the location's own objects exist: a canvas
// above the screen ("TutorialCanvas") with the `Tutorial` component and one overlay per stage
// whose event can occur in `location` ("TapTutorial", "DNABuyTutorial", "IncubatorTutorial",
// "MergeTutorial", "LibraryTutorial", "MahjongTutorial"), each a pointing hand and one short
// instruction that never take taps; and the pulse of the navigation button where the next step
// waits. Targets are found by their object names.
void AddTutorialOverlays(Scene& scene, Location location);

}  // namespace Pelotrix::Content
