#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "mahjong/ObservableMultiset.h"
#include "mahjong/TileSO.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Pelotrix {

// The query a tile makes to find what covers it: an axis-aligned box swept along a direction;
// every collider hit is reported, those overlapping the box at the start included.
struct BoxSweep {
    Vector3 center;
    Vector3 halfExtents;
    Vector3 direction;
    float maxDistance = 0;
};

// One tile of the mahjong board. It knows the tiles lying on it (its blocking set) and opens
// when the last of them is gone. The board's physics and the tile's look are reached through
// the members the scene builders set (`boxCastAll`, `showOpenState`, `showSprite`).
class Tile : public Component {
public:
    // Called with this tile once it has been taken and has landed in a player slot; tiles
    // lying under it append their removal check here.
    std::vector<std::function<void(Tile&)>> UnBlockEvent;

    // Every object the sweep hits, in the query's order.
    std::function<std::vector<GameObject*>(const BoxSweep&)> boxCastAll;
    // Shows the open (true) or covered (false) material of the tile body.
    std::function<void(bool opened)> showOpenState;
    // Shows the kind's picture on the tile face.
    std::function<void(const std::string& sprite)> showSprite;

    Pelotrix::MobType MobType = Pelotrix::MobType::Empty;
    bool IsOpened = false;
    TileSOPtr MobTile;

    const ObservableMultiset<Ref<Tile>>& BlockedByTiles() const { return blockedBy; }
    ObservableMultiset<Ref<Tile>>& BlockedByTiles() { return blockedBy; }

    // Adds the covering tiles the sweep finds (the set is not emptied first) and opens the
    // tile when none covers it.
    void BlockCheck();
    void SetTileType(TileSOPtr mobTile);
    // Drops one occurrence of `tile` from the blocking set, if held.
    void OnDeleteTileCheck(Tile& tile);
    // Raises UnBlockEvent with this tile (the tile has landed in a slot).
    void InvokeUnBlockEvent();

    // The sweep BlockCheck makes: the middle two thirds of the footprint, 0.2 thick, 0.5 up.
    BoxSweep BlockSweep() const;

protected:
    void Awake() override;     // finds the blockers at once, before any other board code runs
    void OnEnable() override;  // listens to its blocking set and to its blockers' landings
    void OnDisable() override;

private:
    void BlockedByChanged(ObservableMultiset<Ref<Tile>>::Change change);

    ObservableMultiset<Ref<Tile>> blockedBy;
    uint64_t _blockedByListener = 0;
};

}  // namespace Pelotrix
