/*
 * Tracks which tiles cover this one and opens it when none is left. Awake fills the blocking set
 * from a box sweep, and OnEnable then hooks a removal handler into each blocker's UnBlockEvent.
 * When a blocker lands, its InvokeUnBlockEvent runs those handlers; each removes it from the set
 * below, and the set's own listener opens the tile once the count reaches zero.
 */
#include "mahjong/Tile.h"

#include "foundation/Exceptions.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

BoxSweep Tile::BlockSweep() const {
    Vector3 scale = transform().localScale;
    // The box starts 0.1 above and below the centre and moves up 0.5, so it reaches 0.6 above the
    // centre.
    return BoxSweep{transform().position(), Vector3(scale.x / 3, 0.1f, scale.z / 3), Vector3::Up(), 0.5f};
}

void Tile::BlockCheck() {
    IsOpened = false;
    if (boxCastAll) {
        for (GameObject* hit : boxCastAll(BlockSweep())) {
            if (hit == nullptr)
                continue;
            Tile* other = hit->GetComponent<Tile>();
            // The sweep starts inside this tile, so its own collider can be among the hits;
            // counting it would leave the tile blocking itself.
            if (other == nullptr || other == this)
                continue;
            blockedBy.Add(Ref<Tile>(other));
            if (showOpenState)
                showOpenState(false);
        }
    } else {
        Debug::LogWarning("Tile " + gameObject().name + " has no board query; it counts as uncovered");
    }
    if (blockedBy.Empty())
        IsOpened = true;
}

void Tile::SetTileType(TileSOPtr mobTile) {
    // Checked before any member changes, so a throw leaves the previous kind in place.
    if (!mobTile)
        throw ArgumentNullException("mobTile");
    MobTile = std::move(mobTile);
    if (showSprite)
        showSprite(MobTile->MobSprite());
    MobType = MobTile->MobType();
}

void Tile::OnDeleteTileCheck(Tile& tile) {
    blockedBy.Remove(Ref<Tile>(tile));
}

void Tile::InvokeUnBlockEvent() {
    // Handlers may append to the list (a tile enabled meanwhile); walk a copy.
    auto handlers = UnBlockEvent;
    for (auto& handler : handlers)
        handler(*this);
}

void Tile::Awake() {
    BlockCheck();
}

void Tile::OnEnable() {
    _blockedByListener = blockedBy.AddListener(
        [this](ObservableMultiset<Ref<Tile>>::Change change, const Ref<Tile>&) { BlockedByChanged(change); });
    // The handler outlives this call inside another tile's list, so it holds a Ref and does
    // nothing if that no longer yields a tile.
    Ref<Tile> self(this);
    for (const Ref<Tile>& blocker : blockedBy) {
        if (Tile* above = blocker.Get()) {
            above->UnBlockEvent.push_back([self](Tile& landed) {
                if (Tile* below = self.Get())
                    below->OnDeleteTileCheck(landed);
            });
        }
    }
}

void Tile::OnDisable() {
    blockedBy.RemoveListener(_blockedByListener);
    _blockedByListener = 0;
}

void Tile::BlockedByChanged(ObservableMultiset<Ref<Tile>>::Change change) {
    // Additions can't open a tile, so only removals are examined.
    if (change != ObservableMultiset<Ref<Tile>>::Change::Removed)
        return;
    if (blockedBy.Count() <= 0) {
        IsOpened = true;
        if (showOpenState)
            showOpenState(true);
    }
}

}  // namespace Pelotrix
