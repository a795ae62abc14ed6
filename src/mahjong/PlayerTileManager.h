#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "mahjong/PlayerTile.h"
#include "mahjong/Tile.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// The slot row: chooses the slot for a tapped tile, starts merges, decides when the board part
// of the round is over and shows idle hints.
class PlayerTileManager : public Utils::Singleton<PlayerTileManager> {
public:
    static constexpr float kFightDelay = 0.5f;

    // In priority order.
    std::vector<Ref<PlayerTile>> playerTiles;

    virtual void InteractWithPlate(Tile& tempTile);
    void CheckForMerge();
    bool IsAvailableToMerge() const;
    void CheckForEmptyPlace();
    void PlayerAssist(const std::vector<Ref<Tile>>& tiles);
    Routine ChangeFightState();
    // The mobs have been handed to the fight (once per round).
    bool HandedOver() const { return _handedOver; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Starts the tile's flight to the slot chosen for it; null (and nothing done) when no slot
    // can take it.
    PlayerTile* SendToSlot(Tile& tempTile);

private:
    PlayerTile* ChooseSlot(const Tile& tile) const;
    bool Settled(const PlayerTile& slot, bool boardDone) const;

    bool _handedOver = false;
    Subscription _assist;
};

}  // namespace Pelotrix
