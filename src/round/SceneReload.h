#pragma once

#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace Pelotrix::UI {

// A click on `button` loads the active scene again by its build index: the round starts over.
inline void ReloadSceneOnClick(Button& button) {
    button.onClick.AddListener([] { SceneManager::LoadScene(SceneManager::GetActiveSceneBuildIndex()); });
}

}  // namespace Pelotrix::UI
