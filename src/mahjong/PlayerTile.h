#pragma once

#include <vector>

#include "foundation/Catalogue.h"
#include "mahjong/LevelEnvSO.h"
#include "mahjong/Tile.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {
class MeshRenderer;
class ParticleEffect;

// One slot of the row beside the board. Tapped tiles fly onto it; the third tile of a kind
// becomes a mob standing on the pad, and two slots with mobs of one kind merge into a
// stronger mob on the lower slot.
class PlayerTile : public Component {
public:
    static constexpr float kTileStep = 0.5f;         // height of each resting tile above the pad
    static constexpr float kArrivalDistance = 0.2f;  // a flying tile has landed this close
    static constexpr float kMergeDistance = 0.1f;
    static constexpr float kArcHeight = 3;
    static constexpr float kMergedScale = 1.1f;

    // A tile has started its flight to some slot.
    static inline Event<> OnTileTapped;

    Ref<ParticleEffect> spawnParticle;
    Ref<ParticleEffect> mergeParticle;
    Material goldPadMaterial;
    Ref<MeshRenderer> padRenderer;  // the pad's own renderer; null means the slot's object's
    LevelEnvSOPtr levelEnvSo;

    bool IsMobSpawned = false;
    bool IsOpen = true;
    // Tiles sent since the slot was last cleared, counted at the tap; 3 once a mob exists.
    int MobCount = 0;

    MobType MobTileType() const { return _mobTileType; }
    Ref<Tile> MobTile() const { return _mobTile; }
    // The kind data of the tiles placed here; kept after the tile objects are gone.
    const TileSOPtr& MobTileData() const { return _mobTileData; }
    void SetMobTile(Tile& tile);
    Ref<GameObject> MobObject() const { return _mobObject; }
    const std::vector<Ref<Tile>>& MobTileList() const { return _mobTileList; }
    int SpawnCount() const { return _spawnCount; }
    ParticleEffect* SpawnParticle() const;
    // A merge into or out of this slot is under way.
    bool IsMerging() const { return _isMerging; }
    // A tile is on its way here.
    bool HasTileInFlight() const { return _tilesInFlight > 0; }

    void OnTileInteract(Tile& tempTile);
    void OnTileMerge(PlayerTile& playerTile);
    bool IsInteractable(MobType mobType) const;
    void ClearTile();
    void MobSpawn();

protected:
    void Awake() override;
    // Raised as a tile starts its flight here.
    virtual void AnnounceTileTapped();
    // The star level index of the model a mob of `kind` spawns with.
    virtual int ModelLevel(MobType kind);

private:
    Routine TileReplaceToPlayerTile(Ref<Tile> tempTile, int mobCount);
    Routine MergeReplace(Ref<PlayerTile> playerTile);
    GameObject* CreateMob();

    MobType _mobTileType = MobType::Empty;
    Ref<Tile> _mobTile;
    TileSOPtr _mobTileData;
    Ref<GameObject> _mobObject;
    std::vector<Ref<Tile>> _mobTileList;
    int _spawnCount = 0;
    int _tilesInFlight = 0;
    bool _isMerging = false;
};

}  // namespace Pelotrix
