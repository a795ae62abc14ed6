#pragma once

#include <memory>
#include <string>

namespace Pelotrix {
class LevelEnvSO;
class Scene;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// A data file of the game, by its path under the assets folder.
std::string AssetPath(const std::string& relative);

// The mahjong level asset of the run (GameAssets): one instance that the save registry, the
// library slots, the board and the round set-up share.
std::shared_ptr<LevelEnvSO> SharedLevelEnv();

// The single instances every location carries so that whichever scene opens first creates
// them (later copies remove themselves): the save registry, the scene hand-over, the crash
// scheduler (which counts play time in every location), the ads manager and the analytics
// facade. Scene builders call it before their own objects, so the save registry's restore
// runs before any location is shown.
void AddPersistentServices(Scene& scene);

}  // namespace Pelotrix::Content
