/*
 * Hands the button, if one is set, to the shared ReloadSceneOnClick at start.
 */
#include "round/DefeatScreen.h"

#include "round/SceneReload.h"

namespace Pelotrix::UI {

void DefeatScreen::Start() {
    if (Button* button = restartLevelButton.Get())
        ReloadSceneOnClick(*button);
}

}  // namespace Pelotrix::UI
