#pragma once

#include <vector>

#include "mahjong/LevelEnvSO.h"
#include "mahjong/Tile.h"

namespace Pelotrix {

// Deals mob kinds onto a board layout. It clears the board in a simulation, taking up to two
// free tiles at a time in shuffled order and freeing what lay under them; each group taken
// gets one kind drawn from the selection, so tiles sharing a dealt kind can be reached
// together. Made for one board and used once.
class GridGenerator {
public:
    // The groups taken, in order.
    std::vector<std::vector<Ref<Tile>>> tilesQueue;

    // `tiles` itself is not reordered. Entries of `levelSettings.LevelTiles()` drawn with a
    // `mobCount` of 0 or less are removed from the shared asset, except the last one left,
    // which is used as it is. With an empty selection nothing is dealt.
    void GenerateGrid(const std::vector<Ref<Tile>>& tiles, LevelEnvSO& levelSettings);

    static bool ContainsFreeTiles(const std::vector<Ref<Tile>>& tiles);

private:
    static Level* DrawEntry(LevelEnvSO& levelSettings);
};

}  // namespace Pelotrix
