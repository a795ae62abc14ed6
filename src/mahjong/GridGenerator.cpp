/*
 * Deals kinds in two passes. The first plays the board empty on a shuffled working copy and
 * records the groups taken in tilesQueue; the second draws one selection entry per group and gives
 * its tile to the group's members. The first pass edits the tiles' real blocking sets, because
 * IsOpened must change as the tiles above are taken.
 */
#include "mahjong/GridGenerator.h"

#include <algorithm>

#include "foundation/ListShuffle.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace Pelotrix {

bool GridGenerator::ContainsFreeTiles(const std::vector<Ref<Tile>>& tiles) {
    return std::any_of(tiles.begin(), tiles.end(), [](const Ref<Tile>& tile) {
        Tile* t = tile.Get();
        return t != nullptr && t->IsOpened;
    });
}

void GridGenerator::GenerateGrid(const std::vector<Ref<Tile>>& tiles, LevelEnvSO& levelSettings) {
    std::vector<Ref<Tile>> working;
    working.reserve(tiles.size());
    // Empty handles are dropped here, so the loops below can dereference the working tiles.
    for (const Ref<Tile>& tile : tiles) {
        if (tile)
            working.push_back(tile);
    }
    ListShuffle::Shuffle(working);

    // Each pass takes at least one open tile, so the loop ends. Tiles still blocked when no open
    // one is left are never queued and get no kind.
    while (ContainsFreeTiles(working)) {
        std::vector<Ref<Tile>> group;
        for (const Ref<Tile>& tile : working) {
            if (tile && tile->IsOpened)
                group.push_back(tile);
            // A group has one tile when only one is open at that moment.
            if (group.size() == 2)
                break;
        }
        // The queue is not cleared first, so a second call would deal the earlier groups again.
        tilesQueue.push_back(group);
        for (const Ref<Tile>& taken : group)
            working.erase(std::find(working.begin(), working.end(), taken));
        // Taking the group frees what lay under it: removals open tiles whose set empties.
        for (const Ref<Tile>& remaining : working) {
            for (const Ref<Tile>& taken : group) {
                if (remaining->BlockedByTiles().Contains(taken))
                    remaining->BlockedByTiles().Remove(taken);
            }
        }
    }

    for (const std::vector<Ref<Tile>>& group : tilesQueue) {
        Level* entry = DrawEntry(levelSettings);
        // An empty selection cannot fill up again during the deal, so everything stops; an entry
        // without a tile costs only its own group.
        if (entry == nullptr) {
            Debug::LogWarning("The mahjong selection is empty; tiles are left without a kind");
            return;
        }
        if (!entry->MobTile()) {
            Debug::LogWarning("A mahjong selection entry has no tile; a group is left without a kind");
            continue;
        }
        for (const Ref<Tile>& tile : group) {
            if (Tile* t = tile.Get()) {
                t->SetTileType(entry->MobTile());
                t->BlockCheck();
            }
        }
    }
}

Level* GridGenerator::DrawEntry(LevelEnvSO& levelSettings) {
    std::vector<Level>& levels = levelSettings.LevelTiles();
    if (levels.empty())
        return nullptr;
    int index = Random::Range(0, static_cast<int>(levels.size()));
    if (levels[static_cast<size_t>(index)].MobCount() <= 0 && levels.size() > 1) {
        levels.erase(levels.begin() + index);
        // The second draw is taken as it comes.
        index = Random::Range(0, static_cast<int>(levels.size()));
    }
    // Points into the shared vector, from which the next draw may erase, so the caller must be
    // done with it by then.
    return &levels[static_cast<size_t>(index)];
}

}  // namespace Pelotrix
