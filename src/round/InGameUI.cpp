/*
 * Passes the button, if one is set, to the shared ReloadSceneOnClick at start.
 */
#include "round/InGameUI.h"

#include "round/SceneReload.h"

namespace Pelotrix::UI {

void InGameUI::Start() {
    if (Button* button = restartInGameButton.Get())
        ReloadSceneOnClick(*button);
}

}  // namespace Pelotrix::UI
