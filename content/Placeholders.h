#pragma once

#include "foundation/Catalogue.h"

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// A location whose own content is not in the game yet: its title, the coin display, the
// navigation bar and the main screen with its notices and the library invitation.
void BuildPlaceholderLocation(Scene& scene, Location location);

}  // namespace Pelotrix::Content
