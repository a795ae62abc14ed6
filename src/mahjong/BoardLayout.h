#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "mahjong/Tile.h"
#include "platform/math/Math.h"

namespace Pelotrix {

// An authored board: where its tiles lie (world positions of their centres, axis-aligned)
// and the size of every tile body. Which tile covers which follows from the geometry alone.
class BoardLayout {
public:
    std::string name;
    Vector3 tileScale = Vector3(1, 0.3f, 1);
    std::vector<Vector3> positions;

    int TileCount() const { return static_cast<int>(positions.size()); }

    // Indices of the tiles whose body the sweep touches, in index order: the same answer the
    // board's physics gives for tiles with one box collider of `tileScale` each.
    std::vector<int> Sweep(const BoxSweep& sweep) const;
    // The tiles that cover tile `index` (its blocking set at creation).
    std::vector<int> CoveringTiles(int index) const;

    // {"boards": [{"name": "...", "tileScale": [x, y, z],
    //              "layers": [{"y": 0, "tiles": [[x, z], ...]}, ...]}, ...]}
    // Throws CatalogueError (foundation/CatalogueError.h) naming the source.
    static std::vector<BoardLayout> FromJson(const nlohmann::json& document,
                                             const std::string& source = "boards");
    static std::vector<BoardLayout> LoadFile(const std::string& path);
};

}  // namespace Pelotrix
