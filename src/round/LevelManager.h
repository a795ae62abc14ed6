#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/PersistentSingleton.h"
#include "foundation/SavableValue.h"

namespace Pelotrix::Managers {

// Keeps the persisted level number and loads level scenes. One instance survives scene loads.
class LevelManager : public Utils::PersistentSingleton<LevelManager> {
public:
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kTotalLevelsKey = "TotalLevels";

    // One build index per level, indexed by the level number; set by the scene builder.
    std::vector<int32_t> playableLevel;

    // playableLevel[level] + 1; std::out_of_range when the level is outside playableLevel.
    int32_t CurrentLevel() const;
    int32_t TotalLevels() const { return totalLevelsCompleted->Value(); }
    int32_t LevelNumber() const { return level->Value(); }

    void LoadLevel(int index);
    // Counts the level as completed, moves to the next one (wrapping to 0 after the last) and
    // loads its scene, playableLevel[level] (the scene RestartLevel would load).
    void LoadNextLevel();
    // Loads playableLevel[level]; std::out_of_range when the level is outside playableLevel.
    void RestartLevel();

protected:
    void Awake() override;

private:
    std::unique_ptr<Utils::SavableValue<int32_t>> level;
    std::unique_ptr<Utils::SavableValue<int32_t>> totalLevelsCompleted;
};

}  // namespace Pelotrix::Managers
