/*
 * Drives one board through its life. Start deals the kinds through a GridGenerator and names the
 * tiles, Update counts down to the next idle hint, and the Fight state starts the delayed removal.
 * The queries read the same tiles list and skip handles whose tile is gone.
 */
#include "mahjong/GridManager.h"

#include "foundation/EnumTraits.h"
#include "mahjong/GridGenerator.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "round/GameManager.h"

namespace Pelotrix {

using Managers::GameManager;
using Managers::GameState;

namespace {

// The deal sweeps every tile again; nothing moves meanwhile, so the colliders are read once.
class SweepBatch {
public:
    // Saves the old setting before changing it, and syncs once so that the colliders match the
    // transforms before automatic syncing goes off.
    SweepBatch() : _previous(Physics::autoSyncTransforms) {
        Physics::SyncTransforms();
        Physics::autoSyncTransforms = false;
    }
    // Restores the setting on every way out of the scope, an exception included. Copying is
    // deleted so that it is restored once per batch.
    ~SweepBatch() { Physics::autoSyncTransforms = _previous; }
    SweepBatch(const SweepBatch&) = delete;
    SweepBatch& operator=(const SweepBatch&) = delete;

private:
    bool _previous;
};

}  // namespace

void GridManager::OnEnable() {
    _stateChanged.Connect(GameManager::OnAfterStateChanged,
                          [this](GameState state) { DisableLevelTiles(state); });
}

void GridManager::OnDisable() {
    _stateChanged.Reset();
}

void GridManager::Start() {
    // Without the asset only the deal and the naming are skipped; the hint timer and the removal
    // still run.
    if (!levelEnvSo) {
        Debug::LogError("GridManager " + gameObject().name + " has no level asset; the tiles get no kinds");
        return;
    }
    {
        // The inner scope limits the changed physics setting to the deal.
        SweepBatch batch;
        GridGenerator generator;
        generator.GenerateGrid(tiles, *levelEnvSo);
    }
    // Tiles are named after their dealt kind, so a script can address them.
    for (const Ref<Tile>& handle : tiles) {
        // Tiles the deal left without a kind keep their names. Tiles of the same kind share one.
        if (Tile* tile = handle.Get(); tile != nullptr && tile->MobTile)
            tile->gameObject().name = "Tile_" + ToString(tile->MobType);
    }
}

void GridManager::Update() {
    tempTimer -= Time::deltaTime();
    if (tempTimer <= 0) {
        tempTimer = static_cast<float>(assistTimer);
        OnPlayerAssistEvent.Raise(tiles);
    }
    // Checked after the countdown, so a press in the very frame of a hint wins: the next one comes
    // after 5 seconds, not after assistTimer's 10.
    if (Input::GetMouseButtonDown(0))
        tempTimer = kTapHintDelay;
}

bool GridManager::CheckTileType(MobType mobType) const {
    for (const Ref<Tile>& handle : tiles) {
        Tile* tile = handle.Get();
        if (tile == nullptr || !tile->IsOpened)
            continue;
        // Covered tiles are passed over above, so a kind present only under other tiles still
        // gives true.
        if (tile->MobTile && tile->MobTile->MobType() == mobType)
            return false;
    }
    return true;
}

bool GridManager::HasOpenTiles() const {
    for (const Ref<Tile>& handle : tiles) {
        if (Tile* tile = handle.Get(); tile != nullptr && tile->IsOpened)
            return true;
    }
    return false;
}

void GridManager::DisableLevelTiles(GameState gameState) {
    if (gameState == GameState::Fight)
        StartRoutine(RemoveTiles());
}

Routine GridManager::RemoveTiles() {
    // The tiles stay in the list during the wait, so hints and queries still see them.
    co_await WaitSeconds(kRemovalDelay);
    for (const Ref<Tile>& handle : tiles) {
        if (Tile* tile = handle.Get())
            Object::Destroy(&tile->gameObject());
    }
    tiles.clear();
}

}  // namespace Pelotrix
