#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Catalogue.h"
#include "foundation/CatalogueError.h"
#include "mahjong/Level.h"
#include "mahjong/TileSO.h"

namespace Pelotrix {

// The mahjong level asset: the current selection (one entry per card slot) and the
// catalogue of every mob kind a card can carry. Callers get the live lists, not copies.
class LevelEnvSO {
public:
    std::vector<Pelotrix::Level> levelTiles;
    std::vector<TileSOPtr> mobTiles;

    std::vector<Pelotrix::Level>& LevelTiles() { return levelTiles; }
    const std::vector<Pelotrix::Level>& LevelTiles() const { return levelTiles; }

    // The first catalogue entry of that kind, or null.
    TileSOPtr MobTile(MobType type) const;
    // The first selection entry of that kind, or null.
    Pelotrix::Level* Level(MobType type);

    // Builds the asset from its authored form:
    //   {"mobTiles": [{"mobType": "Owl", "mobSprite": "...", "mobHealth": 100, ...}, ...],
    //    "levelTiles": [{"mobTile": "Owl", "level": 0, "mobCount": 3}, ...]}
    // Each selection entry names a kind of the catalogue. Throws CatalogueError.
    static std::shared_ptr<LevelEnvSO> FromJson(const nlohmann::json& document,
                                                const std::string& source = "catalogue");
    static std::shared_ptr<LevelEnvSO> LoadFile(const std::string& path);
};

using LevelEnvSOPtr = std::shared_ptr<LevelEnvSO>;

}  // namespace Pelotrix
