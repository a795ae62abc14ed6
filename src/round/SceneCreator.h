#pragma once

#include <vector>

#include "mahjong/LevelEnvSO.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Pelotrix::Mahjong::Core {

// Builds the round when the scene loads: one random surrounding, one random board layout with
// the level asset, and one random enemy at each spawn point.
class SceneCreator : public Component {
public:
    std::vector<Template> environments;
    // Templates whose root carries a GridManager.
    std::vector<Template> grides;
    // Only the first entry is used.
    std::vector<LevelEnvSOPtr> settings;
    std::vector<Ref<Transform>> enemySpawnPoint;
    // Templates whose root carries a Unit.
    std::vector<Template> enemies;

protected:
    // Runs before the board's own start. An empty list throws std::out_of_range.
    void Awake() override;
};

}  // namespace Pelotrix::Mahjong::Core
