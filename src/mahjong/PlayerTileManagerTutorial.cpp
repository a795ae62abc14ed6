/*
 * Extends the normal tap handling with tutorial steps: after a successful send it hides the tile's
 * arrow, notifies the tile and advances _tileCount, which selects the visible text.
 */
#include "mahjong/PlayerTileManagerTutorial.h"

#include "mahjong/GridManagerTutorial.h"
#include "mahjong/TileTutorial.h"
#include "platform/core/GameObject.h"

namespace Pelotrix {

namespace {

template <typename T>
void SetShown(const Ref<T>& element, bool shown) {
    if (T* e = element.Get())
        e->gameObject().SetActive(shown);
}

}  // namespace

void PlayerTileManagerTutorial::InteractWithPlate(Tile& tempTile) {
    // A tile that finds no slot must not advance the count, or the texts would run ahead of the
    // tiles actually taken.
    if (SendToSlot(tempTile) == nullptr)
        return;
    if (auto* tile = dynamic_cast<TileTutorial*>(&tempTile)) {
        if (GameObject* arrow = tile->ArrowObject())
            arrow->SetActive(false);
        tile->OnInteract();
    }
    _tileCount += 1;
    if (_tileCount == kFreeingTile) {
        SetShown(firstMessage, false);
        SetShown(secondMessage, true);
        if (GridManagerTutorial* grid = GridManagerTutorial::Instance())
            grid->ChangeTileLayer();
    }
    if (_tileCount > kFreeingTile) {
        SetShown(secondMessage, false);
        SetShown(textBackgroundImage, false);
    }
}

}  // namespace Pelotrix
