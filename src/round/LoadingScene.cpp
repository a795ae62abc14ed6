/*
 * Starts loading the current level at once but withholds its activation until the delay has
 * passed, so loading and waiting overlap instead of adding up.
 */
#include "round/LoadingScene.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "round/LevelManager.h"

namespace Pelotrix::System {

void LoadingScene::Start() {
    StartRoutine(Load());
}

Routine LoadingScene::Load() {
    Managers::LevelManager* manager = Managers::LevelManager::Instance();
    if (manager == nullptr) {
        Debug::LogError("LoadingScene found no LevelManager; nothing to load");
        co_return;
    }
    // CurrentLevel throws for a saved level outside playableLevel, and then no load starts.
    auto operation = SceneManager::LoadSceneAsync(manager->CurrentLevel());
    if (operation)
        operation->allowSceneActivation = false;
    co_await WaitSeconds(secondsToLoad);
    if (operation)
        operation->allowSceneActivation = true;
}

}  // namespace Pelotrix::System
