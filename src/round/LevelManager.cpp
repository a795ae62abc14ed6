/*
 * Keeps a saved index into playableLevel, whose entries are the scene indexes to load, and a saved
 * count of completed levels. Awake must come first, since it creates both values. LoadNextLevel
 * moves both on and loads the scene, while RestartLevel loads the current one again.
 */
#include "round/LevelManager.h"

#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"

namespace Pelotrix::Managers {

namespace {
int32_t At(const std::vector<int32_t>& levels, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(levels.size()))
        throw std::out_of_range("Index was outside the bounds of the array: level " + std::to_string(index) +
                                " of " + std::to_string(levels.size()));
    return levels[static_cast<size_t>(index)];
}
}  // namespace

void LevelManager::Awake() {
    Utils::PersistentSingleton<LevelManager>::Awake();
    level =
        std::make_unique<Utils::SavableValue<int32_t>>(kLevelKey, 0, false, Utils::kDefaultWhenUnreadable);
    totalLevelsCompleted = std::make_unique<Utils::SavableValue<int32_t>>(kTotalLevelsKey, 0, false,
                                                                          Utils::kDefaultWhenUnreadable);
}

int32_t LevelManager::CurrentLevel() const {
    // The 1 is added to the entry, not the index: with entries 3 and 5 and index 1, the result is
    // 6.
    return At(playableLevel, level->Value()) + 1;
}

void LevelManager::LoadLevel(int index) {
    SceneManager::LoadScene(index);
}

void LevelManager::LoadNextLevel() {
    level->SetValue(level->Value() + 1);
    totalLevelsCompleted->SetValue(totalLevelsCompleted->Value() + 1);
    // With three levels, index 2 becomes 3 and wraps to 0, while the completed count keeps
    // growing.
    if (level->Value() >= static_cast<int32_t>(playableLevel.size()))
        level->SetValue(0);
    if (playableLevel.empty()) {
        Debug::LogWarning("LevelManager has no playable levels; no scene to load");
        return;
    }
    LoadLevel(At(playableLevel, level->Value()));
}

void LevelManager::RestartLevel() {
    LoadLevel(At(playableLevel, level->Value()));
}

}  // namespace Pelotrix::Managers
