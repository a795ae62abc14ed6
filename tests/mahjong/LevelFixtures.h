#pragma once

#include <memory>
#include <vector>

#include "mahjong/LevelEnvSO.h"

namespace Pelotrix::Testing {

// A level asset with a catalogue of the given kinds and `slots` selection entries, entry i
// holding the i-th kind (cycling) at star level One with a mob count of 3.
inline std::shared_ptr<LevelEnvSO> MakeLevelEnv(std::vector<MobType> kinds, int slots = 5) {
    auto env = std::make_shared<LevelEnvSO>();
    for (MobType kind : kinds) {
        auto tile = std::make_shared<TileSO>();
        tile->mobType = kind;
        tile->mobSprite = "tile_" + ToString(kind);
        env->mobTiles.push_back(tile);
    }
    for (int i = 0; i < slots; ++i) {
        Level entry;
        entry.SetTile(env->mobTiles[static_cast<size_t>(i) % env->mobTiles.size()], Stars::One);
        entry.mobCount = 3;
        env->levelTiles.push_back(entry);
    }
    return env;
}

}  // namespace Pelotrix::Testing
