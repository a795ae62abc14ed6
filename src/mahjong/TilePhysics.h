#pragma once

#include <vector>

#include "mahjong/Tile.h"

namespace Pelotrix {

// The board query of a tile made with the scene's physics: the objects of every collider the
// sweep hits (default layers, no rotation), in the order the physics reports them. Scene
// builders give it to each tile as its `boxCastAll`.
std::vector<GameObject*> SweepColliders(const BoxSweep& sweep);

}  // namespace Pelotrix
