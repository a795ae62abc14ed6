/*
 * Keeps one of two camera rigs active according to the round state, listening to the event raised
 * before a state change while enabled. Start sets the play rig's lens once from the screen shape.
 */
#include "mahjong/CameraManager.h"

#include "platform/input/Input.h"
#include "platform/render/CameraRig.h"
#include "round/GameManager.h"

namespace Pelotrix {

using Managers::GameManager;
using Managers::GameState;

void CameraManager::OnEnable() {
    _stateChanged.Connect(GameManager::OnBeforeStateChanged,
                          [this](GameState state) { CameraStateChange(state); });
}

void CameraManager::OnDisable() {
    _stateChanged.Reset();
}

void CameraManager::Start() {
    // Height over width: 1920 by 1080 gives about 1.78 and the 75 lens, 2400 by 1080 about 2.22
    // and the 80 lens.
    _aspectRatio = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    if (CameraRig* rig = cameraInGame.Get())
        rig->fieldOfView = _aspectRatio < kTallScreenRatio ? kFieldOfView : kTallFieldOfView;
}

void CameraManager::CameraStateChange(GameState gameState) {
    bool menu;
    if (gameState == GameState::Game)
        menu = false;
    else if (gameState == GameState::MainMenu)
        menu = true;
    else
        return;
    // States other than Game and MainMenu returned above, so they keep the current rig.
    if (CameraRig* rig = cameraMainMenu.Get())
        rig->gameObject().SetActive(menu);
    if (CameraRig* rig = cameraInGame.Get())
        rig->gameObject().SetActive(!menu);
}

}  // namespace Pelotrix
