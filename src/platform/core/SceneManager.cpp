/*
 * Passes each call straight to the running engine, looked up afresh every time, so no scene state
 * is held here; the load calls only place requests, while the getters read the engine's present
 * state.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace Pelotrix {

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().RequestSceneLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().RequestSceneLoadAsync(buildIndex);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().scene();
}

int SceneManager::GetActiveSceneBuildIndex() {
    return Engine::Current().scene().buildIndex();
}

int SceneManager::sceneCountInBuildSettings() {
    return Engine::Current().sceneCount();
}

}  // namespace Pelotrix
