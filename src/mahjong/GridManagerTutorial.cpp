/*
 * Moves the tutorial's live tiles to the layer named by kTileLayerName. The name is looked up once
 * before the loop, so an unknown layer changes no tile at all.
 */
#include "mahjong/GridManagerTutorial.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"

namespace Pelotrix {

void GridManagerTutorial::ChangeTileLayer() {
    int layer = LayerMask::NameToLayer(kTileLayerName);
    if (layer < 0) {
        Debug::LogError(std::string("GridManagerTutorial: no layer is named \"") + kTileLayerName +
                        "\"; the tiles keep their layers");
        return;
    }
    for (const Ref<Tile>& handle : tiles) {
        if (Tile* tile = handle.Get())
            tile->gameObject().layer = layer;
    }
}

}  // namespace Pelotrix
