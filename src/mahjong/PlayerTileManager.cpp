/*
 * Sends tapped tiles to the slot row, merges finished mobs of one kind and hands the row over to
 * the fight. The slots hold the state all of this rests on: their count, spawned mob, running
 * merge and tiles in flight. CheckForMerge starts merges, while CheckForEmptyPlace ends the board
 * part once no merge is due and every slot is settled. The hand-over happens once, and the change
 * to the fight follows after a short delay.
 */
#include "mahjong/PlayerTileManager.h"

#include "mahjong/GridManager.h"
#include "mahjong/Scaler.h"
#include "round/GameManager.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace Pelotrix {

using Managers::GameManager;
using Managers::GameState;

namespace {

// MobCount rises at the tap, so a pair is due from its third tile's tap, before the mob exists.
// CheckForMerge therefore tests IsMobSpawned as well, while the hand-over already waits for the
// pair. A slot of kind NextEvolution is never part of a pair.
bool IsDuePair(const PlayerTile& a, const PlayerTile& b) {
    return !a.IsOpen && !b.IsOpen && a.MobTileType() != MobType::NextEvolution &&
           b.MobTileType() != MobType::NextEvolution && a.MobCount > 2 && b.MobCount > 2 &&
           a.MobTileType() == b.MobTileType();
}

}  // namespace

void PlayerTileManager::OnEnable() {
    _assist.Connect(GridManager::OnPlayerAssistEvent,
                    [this](const std::vector<Ref<Tile>>& tiles) { PlayerAssist(tiles); });
}

void PlayerTileManager::OnDisable() {
    // The event is static and the handler captures this, so the connection must end when the
    // component is disabled.
    _assist.Reset();
}

// A slot already collecting the kind wins over an earlier free one: with slot 0 free and slot 1
// holding two Owls, a third Owl goes to slot 1. Only when no such slot exists does the first one
// that accepts the kind get the tile.
PlayerTile* PlayerTileManager::ChooseSlot(const Tile& tile) const {
    for (const Ref<PlayerTile>& handle : playerTiles) {
        PlayerTile* slot = handle.Get();
        if (slot != nullptr && slot->MobTileType() == tile.MobType && slot->MobCount < 3)
            return slot;
    }
    for (const Ref<PlayerTile>& handle : playerTiles) {
        PlayerTile* slot = handle.Get();
        if (slot != nullptr && slot->IsInteractable(tile.MobType))
            return slot;
    }
    return nullptr;
}

void PlayerTileManager::InteractWithPlate(Tile& tempTile) {
    SendToSlot(tempTile);
}

PlayerTile* PlayerTileManager::SendToSlot(Tile& tempTile) {
    PlayerTile* slot = ChooseSlot(tempTile);
    if (slot == nullptr)
        return nullptr;
    // Closing the tile before the flight keeps PlayerAssist from hinting at it, and closing the
    // slot makes Settled treat it as occupied.
    tempTile.IsOpened = false;
    slot->IsOpen = false;
    slot->SetMobTile(tempTile);
    slot->OnTileInteract(tempTile);
    return slot;
}

void PlayerTileManager::CheckForMerge() {
    // Writing i + 1 < size keeps an empty row out of the loop, where size() - 1 would wrap around.
    // As j starts above i, the keeper is the slot with the higher priority.
    for (size_t i = 0; i + 1 < playerTiles.size(); ++i) {
        for (size_t j = i + 1; j < playerTiles.size(); ++j) {
            PlayerTile* keeper = playerTiles[i].Get();
            PlayerTile* other = playerTiles[j].Get();
            if (keeper == nullptr || other == nullptr || !IsDuePair(*keeper, *other))
                continue;
            // A pair already on its way merges once; a mob still waiting for its third tile
            // runs this check again when it spawns.
            if (keeper->IsMerging() || other->IsMerging())
                continue;
            if (keeper->IsMobSpawned && other->IsMobSpawned)
                keeper->OnTileMerge(*other);
        }
    }
}

bool PlayerTileManager::IsAvailableToMerge() const {
    for (size_t i = 0; i + 1 < playerTiles.size(); ++i) {
        for (size_t j = i + 1; j < playerTiles.size(); ++j) {
            const PlayerTile* a = playerTiles[i].Get();
            const PlayerTile* b = playerTiles[j].Get();
            if (a != nullptr && b != nullptr && IsDuePair(*a, *b))
                return true;
        }
    }
    return false;
}

// A free slot can only be filled from an open tile; once the board has none left and no tile
// is on its way, nothing will ever reach it.
bool PlayerTileManager::Settled(const PlayerTile& slot, bool boardDone) const {
    if (slot.IsOpen)
        return boardDone;
    // A tile on its way may still spawn a mob (or open the tiles below it), which the fight
    // must not start without.
    if (slot.HasTileInFlight())
        return false;
    if (slot.IsMobSpawned)
        return true;
    GridManager* grid = GridManager::Instance();
    // CheckTileType answers true when no open tile has the kind, so a slot left with one or two
    // tiles does not hold up the fight.
    return grid == nullptr || grid->CheckTileType(slot.MobTileType());
}

void PlayerTileManager::CheckForEmptyPlace() {
    if (_handedOver || IsAvailableToMerge())
        return;
    GridManager* grid = GridManager::Instance();
    // Flights are gathered over the whole row before any slot is judged: a tile flying to slot 3
    // also keeps a free slot 0 unsettled.
    bool flying = false;
    for (const Ref<PlayerTile>& handle : playerTiles) {
        if (PlayerTile* slot = handle.Get(); slot != nullptr && slot->HasTileInFlight())
            flying = true;
    }
    bool boardDone = !flying && (grid == nullptr || !grid->HasOpenTiles());
    size_t settled = 0;
    for (const Ref<PlayerTile>& handle : playerTiles) {
        if (PlayerTile* slot = handle.Get(); slot != nullptr && Settled(*slot, boardDone))
            ++settled;
    }
    if (settled < playerTiles.size())
        return;
    // Set before the delayed state change starts, so further calls during the wait return at the
    // top and add no unit twice.
    _handedOver = true;
    Managers::UnitManager* units = Managers::UnitManager::Instance();
    for (const Ref<PlayerTile>& handle : playerTiles) {
        PlayerTile* slot = handle.Get();
        GameObject* mob = slot != nullptr ? slot->MobObject().Get() : nullptr;
        // A slot that settled without reaching three tiles has no mob and adds nothing to the
        // fight.
        if (mob == nullptr || units == nullptr)
            continue;
        if (auto* unit = mob->GetComponent<Units::Unit>())
            units->AddUnitToList(unit, false);
    }
    StartRoutine(ChangeFightState());
}

Routine PlayerTileManager::ChangeFightState() {
    co_await WaitSeconds(kFightDelay);
    // The manager is looked up after the wait, as it may have gone in the meantime.
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeState(GameState::Fight);
}

void PlayerTileManager::PlayerAssist(const std::vector<Ref<Tile>>& tiles) {
    for (const Ref<Tile>& handle : tiles) {
        Tile* tile = handle.Get();
        if (tile == nullptr || !tile->IsOpened)
            continue;
        for (const Ref<PlayerTile>& slotHandle : playerTiles) {
            PlayerTile* slot = slotHandle.Get();
            // An empty slot has no kind to match and a count of 3 needs no more tiles, so only 1
            // and 2 call for a hint.
            if (slot == nullptr || (slot->MobCount != 1 && slot->MobCount != 2))
                continue;
            if (slot->MobTileType() == tile->MobType) {
                if (Scaler* scaler = tile->GetComponent<Scaler>())
                    scaler->PlayerAssistScale();
                // The first open tile that fits ends the search, so one call hints at one tile at
                // most, and the order of the tiles decides which.
                return;
            }
        }
    }
}

}  // namespace Pelotrix
