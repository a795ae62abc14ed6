#pragma once

#include "foundation/Catalogue.h"
#include "mahjong/TileSO.h"

namespace Pelotrix {

// One entry of the mahjong selection: the kind chosen into one card slot and its star level.
class Level {
public:
    TileSOPtr mobTile;
    // Authored; an entry whose count is 0 or less is unusable for the board deal.
    int mobCount = 0;
    // Star level index: 0 One, 1 Two, 2 Three.
    int level = 0;
    MobType Type = MobType::Empty;

    const TileSOPtr& MobTile() const { return mobTile; }
    void SetMobTile(TileSOPtr tile) { mobTile = std::move(tile); }
    int MobCount() const { return mobCount; }
    void SetMobCount(int count) { mobCount = count; }

    // Points the entry at `tile` and stores the star level index. `Stars::None` throws
    // ArgumentOutOfRangeException("level") after the tile and kind were already taken over;
    // the level index then keeps its previous value. A null tile throws
    // ArgumentNullException("tile") and changes nothing.
    void SetTile(TileSOPtr tile, Stars level);
};

}  // namespace Pelotrix
