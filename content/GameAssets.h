#pragma once

#include <memory>
#include <string>
#include <vector>

#include "laboratory/LaboratoryPrices.h"
#include "mahjong/BoardLayout.h"
#include "mahjong/LevelEnvSO.h"
#include "nursery/CardSO.h"
#include "round/EnemyKind.h"

namespace Pelotrix::Content {

// The game's data files (assets/), each read once when the run starts, one copy for every
// scene: the mahjong level asset (the selection the library's slots write and the board deals;
// the save registry, the slots, the board and the round set-up share it), the board layouts,
// the enemies' balance, the laboratory's prices and the card catalogue (its pictures are
// drawn by the library on its first visit).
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

    // The run's assets: those the session installed, else (a test building scenes by itself)
    // read on first use and kept for the process.
    static GameAssets& Current();
    // The session installs its own for its lifetime; null takes them back.
    static void Install(GameAssets* assets);
};

}  // namespace Pelotrix::Content
