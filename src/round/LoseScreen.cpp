/*
 * Binds the restart button to a reload of the active scene and shows its fade; an unset reference
 * skips only its own part.
 */
#include "round/LoseScreen.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/UIFadeOut.h"

namespace Pelotrix {

void LoseScreen::Start() {
    if (Button* button = restartButton.Get())
        button->onClick.AddListener(
            [] { SceneManager::LoadScene(SceneManager::GetActiveSceneBuildIndex()); });
    if (UIFadeOut* fade = restartButtonFadeOut.Get())
        fade->Show();
}

}  // namespace Pelotrix
