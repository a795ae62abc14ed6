#pragma once

#include "mahjong/PlayerTileManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {

// The tutorial board's slot row. It chooses slots as the normal row does and walks the
// instructions along with the tiles taken: the first text for the first three tiles, the
// second text once the third is taken (when every tile becomes selectable), and no text from
// the fourth on.
class PlayerTileManagerTutorial : public PlayerTileManager {
public:
    static constexpr int kFreeingTile = 3;

    Ref<Text> firstMessage;
    Ref<Text> secondMessage;
    Ref<UiImage> textBackgroundImage;

    static PlayerTileManagerTutorial* Instance() {
        return dynamic_cast<PlayerTileManagerTutorial*>(PlayerTileManager::Instance());
    }

    int TileCount() const { return _tileCount; }

    void InteractWithPlate(Tile& tempTile) override;

private:
    int _tileCount = 0;
};

}  // namespace Pelotrix
