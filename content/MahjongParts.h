#pragma once

#include <string>
#include <vector>

#include "content/WorldHelpers.h"
#include "mahjong/LevelEnvSO.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace Pelotrix {
class BoardLayout;
class GameObject;
class Scene;
class Transform;
class WinLoseMajhong;
}  // namespace Pelotrix

// The pieces of the mahjong scene, built by content/Mahjong*.cpp and put together by
// BuildMahjong (content/Mahjong.cpp).
namespace Pelotrix::Content::MahjongParts {

// The board's tiles are on this layer; the slot row's selector takes taps on it only.
inline constexpr int kTileLayer = 8;
inline constexpr Vector3 kBoardCentre{0, 0, 1.4f};
// The two sides of the fight, across the arena: the slot row, where the mobs spawn, and the
// enemies' row at the far end.
inline constexpr float kSlotRowZ = -2.3f;
inline constexpr float kEnemyRowZ = 5.6f;

inline constexpr Color kInk = Color::FromRgb(0x1D2B53);
inline constexpr Color kPaper = Color::FromRgb(0xF4F6FB);
inline constexpr Color kGold = Color::FromRgb(0xFFC93C);

// The run's one level asset, which the library's card slots fill. It lives for the whole run:
// entries the deal removes stay removed until the game restarts.
LevelEnvSOPtr LevelAsset();

using Content::Shape;  // a plain mesh object under `parent`
// A particle effect under `parent` that waits to be played.
ParticleEffect& Effect(Scene& scene, const std::string& name, Transform* parent, ParticleKind kind,
                       Color color, Vector3 position = {});

// ---- Fighters (content/MahjongFighters.cpp)
// A mob of the kind at star level index `starIndex` (0 to 2): its monster model, a little
// larger with every star.
Template MobTemplate(MobType kind, int starIndex);
// The enemies of a normal round, or of the tutorial board's fight.
std::vector<Template> EnemyTemplates(bool tutorialBoard);
// Gives every catalogue kind of `level` its mob models (kinds that have them keep them).
void GiveModels(LevelEnvSO& level);

// ---- Board and surroundings (content/MahjongBoard.cpp)
Template BoardTemplate(const BoardLayout& layout);
// The round's environments, one of which the round sets up around the board.
std::vector<Template> SurroundingTemplates();

// ---- Result screens (content/MahjongResults.cpp)
// "WinScreen" with its reward, meter and buttons; "LoseScreen" with its restart. Both hidden.
void BuildWinScreen(Scene& scene, Transform& root, WinLoseMajhong& result);
void BuildLoseScreen(Scene& scene, Transform& root, WinLoseMajhong& result);

// ---- Camera and arena (content/MahjongArena.cpp)
// The camera with its menu and in-game rigs, and the light.
void BuildCamera(Scene& scene);
// The fight's walkable surface, the slot row with its selector, and the fireworks.
void BuildArena(Scene& scene, bool tutorialBoard);

}  // namespace Pelotrix::Content::MahjongParts
