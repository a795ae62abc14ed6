#pragma once

#include <memory>
#include <string>
#include <vector>

#include "laboratory/LaboratoryPrices.h"
#include "mahjong/BoardLayout.h"
#include "mahjong/LevelEnvSO.h"
#include "nursery/CardSO.h"
#include "round/EnemyKind.h"

namespace Pelotrix {
class Engine;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The game's data files (assets/), each read once when the run starts, one copy for every
// scene of the run's engine, gone with it: the mahjong level asset (the selection the library's slots write
// and the board deals; the save registry, the slots, the board and the round set-up share it), the board
// layouts, the enemies' balance, the laboratory's prices and the card catalogue (its pictures are drawn by
// the library on its first visit).
struct GameAssets {
    LevelEnvSOPtr levelEnv;
    std::vector<BoardLayout> boards;
    Units::EnemyKinds enemies;
    LaboratoryPrices laboratoryPrices;
    std::vector<CardSOPtr> cards;

    // Reads every file from `assetsDir` (the program's assets folder when empty). A missing or
    // broken one is a CatalogueError naming the file and what is wrong: the run does not start
    // on an empty asset.
    static std::unique_ptr<GameAssets> Load(const std::string& assetsDir = "");

    // The current engine's assets: those the session gave it (Give), else (a test building
    // scenes by itself) read on first use and kept by that engine alone. Before any engine
    // exists, the staged platform services keep them and the next engine takes them over.
    static GameAssets& Current();
    // The engine keeps `assets` (the session's one load) for its lifetime.
    static GameAssets& Give(Engine& engine, std::unique_ptr<GameAssets> assets);
};

}  // namespace Pelotrix::Content
