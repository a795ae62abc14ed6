#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The mahjong round (build index 4): a stacked board seen from above at an angle, the slot row
// below it, the arena where the mobs fight the enemies, and the result screens.
void BuildMahjong(Scene& scene);

}  // namespace Pelotrix::Content
