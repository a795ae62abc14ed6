#pragma once

#include "mahjong/PlayerTile.h"

namespace Pelotrix {

// A slot of the tutorial board's row. Its flights announce nothing, and its mobs always use
// the one-star model, whatever stars the player's cards have; their values are the normal
// slot's (base values, next-evolution values after a merge).
class PlayerTileTutorial : public PlayerTile {
protected:
    void AnnounceTileTapped() override {}
    int ModelLevel(MobType) override { return 0; }
};

}  // namespace Pelotrix
