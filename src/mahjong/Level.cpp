/*
 * Fills a selection entry from a tile asset and turns the star level into a zero-based index, so
 * Stars::Three becomes 2.
 */
#include "mahjong/Level.h"

#include "foundation/Exceptions.h"

namespace Pelotrix {

void Level::SetTile(TileSOPtr tile, Stars starLevel) {
    if (!tile)
        throw ArgumentNullException("tile");
    // The kind must be read before the next line moves the pointer away, after which tile is
    // empty.
    Type = tile->MobType();
    mobTile = std::move(tile);
    switch (starLevel) {
        case Stars::One:
            level = 0;
            return;
        case Stars::Two:
            level = 1;
            return;
        case Stars::Three:
            level = 2;
            return;
        default:
            throw ArgumentOutOfRangeException("level",
                                              "Specified argument was out of the range of valid values. "
                                              "Actual value was " +
                                                  ToString(starLevel) + ".");
    }
}

}  // namespace Pelotrix
