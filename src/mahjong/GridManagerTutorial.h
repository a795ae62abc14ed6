#pragma once

#include "mahjong/GridManager.h"

namespace Pelotrix {

// The scripted board that teaches the mini-game. Its layout fixes every tile's kind, so
// nothing is dealt; tiles authored off the selectable layer wait until ChangeTileLayer frees
// them. The idle hint first comes after 10 seconds. Everything else is the normal board's.
class GridManagerTutorial : public GridManager {
public:
    static constexpr const char* kTileLayerName = "Tile";

    GridManagerTutorial() { tempTimer = 10; }

    // The live tutorial board, or null when the board in play is a normal one.
    static GridManagerTutorial* Instance() {
        return dynamic_cast<GridManagerTutorial*>(GridManager::Instance());
    }

    // Moves every tile's object to the layer named "Tile", where the selector takes taps.
    void ChangeTileLayer();

protected:
    void Start() override {}
};

}  // namespace Pelotrix
