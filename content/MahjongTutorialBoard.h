#pragma once

#include <functional>
#include <memory>

#include "content/MahjongTileFaces.h"
#include "mahjong/LevelEnvSO.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "round/TutorialBoardFinish.h"

namespace Pelotrix {
class GameObject;
class Scene;
class Tile;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// Store key of the tutorial board's done flag (a persistent bool): true once a tutorial board
// has handed its mobs to the fight. TutorialBoardFinish owns it.
inline constexpr const char* kTutorialBoardKey = TutorialBoardFinish::kKey;

// Whether the next mahjong round is the tutorial board: until one has reached its fight.
bool TutorialBoardDue();

// The tutorial board ("Board_Tutorial"): a front row of three alike tiles with arrows and
// pulsing outlines, the only ones selectable at first, and two layers behind them that the
// third taken tile frees. Its root carries the board and marks the tutorial done at the fight.
Template TutorialBoardTemplate();

// The tutorial board's instruction texts on the mahjong screen ("TutorialBoardBackdrop",
// "TutorialBoardFirstMessage", "TutorialBoardSecondMessage"), handed to the tutorial slot row.
void BuildTutorialBoardTexts(Scene& scene, Transform& root);

// Shared with the normal board (defined with it): a board tile's collider, body, face, board
// query and looks on `object`, at `position` with `scale`; `addTile` adds the tile component.
// The face wears the look `looks` gives the dealt kind (one set of looks per board).
Tile& AddBoardTile(GameObject& object, Vector3 position, Vector3 scale, std::shared_ptr<BoardTileLooks> looks,
                   const std::function<Tile&(GameObject&)>& addTile);
// The layer the board's selector takes taps on.
int MahjongTileLayer();
// The level asset of the round, its kinds given their mob models.
LevelEnvSOPtr MahjongLevelAsset();

}  // namespace Pelotrix::Content
