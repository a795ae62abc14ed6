/*
 * While enabled, listens for the round's before-state-change event and deactivates its object once
 * the announced state equals stateToDisable; OnDisable drops the connection because its handler
 * captures this.
 */
#include "mahjong/OnStateChangeDisabler.h"

#include "round/GameManager.h"

namespace Pelotrix {

void OnStateChangeDisabler::OnEnable() {
    _stateChanged.Connect(Managers::GameManager::OnBeforeStateChanged,
                          [this](Managers::GameState state) { OnStateDisable(state); });
}

void OnStateChangeDisabler::OnDisable() {
    _stateChanged.Reset();
}

void OnStateChangeDisabler::OnStateDisable(Managers::GameState gameState) {
    if (gameState == stateToDisable)
        gameObject().SetActive(false);
}

}  // namespace Pelotrix
