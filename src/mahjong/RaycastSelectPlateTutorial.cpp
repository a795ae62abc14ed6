/*
 * Points the inherited manager handle at the tutorial row, which the base Update then uses.
 */
#include "mahjong/RaycastSelectPlateTutorial.h"

#include "mahjong/PlayerTileManagerTutorial.h"

namespace Pelotrix {

void RaycastSelectPlateTutorial::Awake() {
    _playerTileManager = GetComponent<PlayerTileManagerTutorial>();
}

}  // namespace Pelotrix
