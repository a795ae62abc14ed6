/*
 * Carries one slot from tapped tiles to a merged mob. The manager calls SetMobTile and then
 * OnTileInteract, whose routine flies the tile along an arc; the third tile's landing calls
 * MobSpawn, which replaces the tiles with a mob and asks the manager to look for a pair.
 * OnTileMerge flies the other slot's mob over and calls MobSpawn again for the stronger one.
 * MobCount rises before a flight and _tilesInFlight falls after it, and the manager reads both to
 * judge whether the row is finished.
 */
#include "mahjong/PlayerTile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mahjong/PlayerTileManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "round/Unit.h"

namespace Pelotrix {

namespace {

// The arc both flights follow: straight from `start` to `target` as `speed` runs from 0 to 1,
// raised by a sine hump of `height`.
Vector3 ArcPoint(Vector3 start, Vector3 target, float speed, float height) {
    Vector3 point = start + (target - start) * std::clamp(speed, 0.0f, 1.0f);
    // With height 3, speed 0.5 gives the midpoint raised by 3. Just past speed 1 the sine turns
    // negative, and the clamp keeps the point on the target instead of below it.
    point.y += height * std::clamp(std::sin(std::numbers::pi_v<float> * speed), 0.0f, 1.0f);
    return point;
}

}  // namespace

void PlayerTile::Awake() {
    if (!padRenderer)
        padRenderer = GetComponent<MeshRenderer>();
}

ParticleEffect* PlayerTile::SpawnParticle() const {
    return spawnParticle.Get();
}

void PlayerTile::SetMobTile(Tile& tile) {
    _mobTile = &tile;
    _mobTileList.emplace_back(&tile);
    IsOpen = false;
    if (tile.MobTile) {
        _mobTileData = tile.MobTile;
        _mobTileType = tile.MobTile->MobType();
    } else {
        _mobTileType = tile.MobType;
    }
}

bool PlayerTile::IsInteractable(MobType mobType) const {
    return (IsOpen || mobType == _mobTileType) && MobCount < 3;
}

// Leaves _mobTileData and _mobObject untouched, so a caller that destroys the mob must reset that
// handle itself, as MergeReplace does.
void PlayerTile::ClearTile() {
    _mobTile.Reset();
    _spawnCount = 0;
    IsMobSpawned = false;
    IsOpen = true;
    _mobTileType = MobType::Empty;
    MobCount = 0;
}

void PlayerTile::OnTileInteract(Tile& tempTile) {
    StartRoutine(TileReplaceToPlayerTile(Ref<Tile>(tempTile), MobCount));
}

void PlayerTile::OnTileMerge(PlayerTile& playerTile) {
    // Both flags go up before the routine starts, so the rest of the same CheckForMerge sweep
    // cannot pair either slot with a third one.
    _isMerging = true;
    playerTile._isMerging = true;
    StartRoutine(MergeReplace(Ref<PlayerTile>(playerTile)));
}

void PlayerTile::AnnounceTileTapped() {
    OnTileTapped.Raise();
}

int PlayerTile::ModelLevel(MobType kind) {
    if (Level* entry = levelEnvSo ? levelEnvSo->Level(kind) : nullptr)
        return entry->level;
    Debug::LogWarning("No selection entry for " + ToString(kind) + "; the one-star model is used");
    return 0;
}

Routine PlayerTile::TileReplaceToPlayerTile(Ref<Tile> tempTile, int mobCount) {
    AnnounceTileTapped();
    float speed = 0;
    // Resting height follows the order of sending: for the third tile mobCount is 2, so it lands 3
    // * 0.5 = 1.5 above the slot.
    int tempMobCount = mobCount + 1;
    // Count before this tile. After landing, tileOnPlace + 1 equals MobCount only if no later tile
    // was sent meanwhile, so an overtaken tile leaves the end-of-board check to its successor.
    int tileOnPlace = MobCount;
    MobCount += 1;
    ++_tilesInFlight;
    Tile* tile = tempTile.Get();
    if (tile == nullptr) {
        --_tilesInFlight;
        co_return;
    }
    Vector3 startTransform = tile->transform().position();
    for (;;) {
        // Looked up again after each suspension, since the tile may be destroyed between frames.
        // This exit must lower _tilesInFlight too, or HasTileInFlight would stay true and hold
        // back the hand-over.
        tile = tempTile.Get();
        if (tile == nullptr) {
            --_tilesInFlight;
            co_return;
        }
        Vector3 target =
            transform().position() + Vector3::Up() * (static_cast<float>(tempMobCount) * kTileStep);
        if (Vector3::Distance(tile->transform().position(), target) <= kArrivalDistance)
            break;
        tile->transform().SetPosition(ArcPoint(startTransform, target, speed, kArcHeight));
        // Reaches 1 after about half a second, when ArcPoint returns the target itself and the
        // distance test ends the loop.
        speed += 2 * Time::deltaTime();
        co_await NextFrame();
    }
    // Lowered before CheckForEmptyPlace runs below; otherwise this finished flight would still
    // count as one under way.
    --_tilesInFlight;
    tileOnPlace += 1;
    tile->InvokeUnBlockEvent();
    if (tempMobCount >= 3) {
        MobSpawn();
        if (ParticleEffect* effect = spawnParticle.Get())
            effect->Play();
    }
    if (tileOnPlace == MobCount) {
        if (PlayerTileManager* manager = PlayerTileManager::Instance())
            manager->CheckForEmptyPlace();
    }
}

GameObject* PlayerTile::CreateMob() {
    if (!_mobTileData) {
        Debug::LogError("Slot " + gameObject().name + " has no kind to spawn a mob of");
        return nullptr;
    }
    int level = ModelLevel(_mobTileData->MobType());
    const Template& model = _mobTileData->MobGameObject(level);
    if (!model) {
        Debug::LogError("The kind " + ToString(_mobTileData->MobType()) + " has no model for star level " +
                        std::to_string(level));
        return nullptr;
    }
    return &Object::Instantiate(model, transform().position(), Quaternion::Identity());
}

// Runs twice in a slot's life: the first call builds the base mob from three tiles, the second,
// after a merge, builds the next-evolution mob. _spawnCount tells them apart.
void PlayerTile::MobSpawn() {
    int previous = _spawnCount;
    _spawnCount += 1;
    if (previous == 0) {
        _mobObject = CreateMob();
        // CreateMob returns null when _mobTileData is missing, so a live mob here guarantees the
        // data can be read for its values.
        if (GameObject* mob = _mobObject.Get()) {
            if (auto* unit = mob->GetComponent<Units::Unit>())
                unit->GetStatistic(_mobTileData->MobAttackSpeed(), _mobTileData->MobHealth(),
                                   _mobTileData->MobDamage());
        }
    }
    if (_spawnCount == 2) {
        _mobObject = CreateMob();
        if (GameObject* mob = _mobObject.Get()) {
            if (auto* unit = mob->GetComponent<Units::Unit>()) {
                unit->GetStatistic(_mobTileData->MobNextEvolutionAttackSpeed(),
                                   _mobTileData->MobNextEvolutionHealth(),
                                   _mobTileData->MobNextEvolutionDamage());
                if (GameObject* crown = unit->mergedMobCrown.Get())
                    crown->SetActive(true);
            }
        }
        // IsDuePair rejects this kind, which keeps a merged mob out of further merges.
        _mobTileType = MobType::NextEvolution;
    }
    IsMobSpawned = true;
    IsOpen = false;
    for (const Ref<Tile>& tile : _mobTileList) {
        if (Tile* t = tile.Get())
            Object::Destroy(&t->gameObject());
    }
    _mobTileList.clear();
    // Comes after IsMobSpawned is set, because CheckForMerge starts a merge only when both slots
    // have it.
    if (PlayerTileManager* manager = PlayerTileManager::Instance())
        manager->CheckForMerge();
}

// Flies the other slot's mob onto this slot's mob. Either mob may vanish between frames, so both
// are fetched again each pass, and each early exit clears the merging flags so the slots are not
// locked out of later merges.
Routine PlayerTile::MergeReplace(Ref<PlayerTile> playerTile) {
    float speed = 0;
    PlayerTile* other = playerTile.Get();
    GameObject* otherMob = other != nullptr ? other->_mobObject.Get() : nullptr;
    if (otherMob == nullptr || !_mobObject) {
        _isMerging = false;
        if (other != nullptr)
            other->_isMerging = false;
        co_return;
    }
    Vector3 startPos = otherMob->transform().position();
    for (;;) {
        other = playerTile.Get();
        otherMob = other != nullptr ? other->_mobObject.Get() : nullptr;
        GameObject* keeperMob = _mobObject.Get();
        if (otherMob == nullptr || keeperMob == nullptr) {
            _isMerging = false;
            if (other != nullptr)
                other->_isMerging = false;
            co_return;
        }
        Vector3 target = keeperMob->transform().position();
        if (Vector3::Distance(otherMob->transform().position(), target) <= kMergeDistance)
            break;
        otherMob->transform().SetPosition(ArcPoint(startPos, target, speed, kArcHeight));
        speed += 2 * Time::deltaTime();
        co_await NextFrame();
    }
    if (ParticleEffect* effect = mergeParticle.Get())
        effect->Play();
    if (MeshRenderer* pad = padRenderer.Get())
        pad->material = goldPadMaterial;
    // The old mobs go before MobSpawn, which overwrites _mobObject. The other slot is also cleared
    // first, so the merge check inside MobSpawn already sees it as open and empty.
    Object::Destroy(_mobObject.Get());
    Object::Destroy(otherMob);
    _mobObject.Reset();
    other->_mobObject.Reset();
    other->ClearTile();
    other->_isMerging = false;
    _isMerging = false;
    MobSpawn();
    if (GameObject* mob = _mobObject.Get())
        mob->transform().localScale = mob->transform().localScale * kMergedScale;
    // Needed here because CheckForEmptyPlace returns early while a pair is due, and this merge may
    // have been the last thing it was waiting for.
    if (PlayerTileManager* manager = PlayerTileManager::Instance())
        manager->CheckForEmptyPlace();
}

}  // namespace Pelotrix
