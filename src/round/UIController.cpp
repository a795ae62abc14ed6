/*
 * Follows the round's state changes while enabled and swaps screens: each handled state closes the
 * screen it replaces, then opens its own. Close and Open both go through Screen, so an unset
 * reference costs one log entry and the rest of the swap still runs.
 */
#include "round/UIController.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "round/GameManager.h"

namespace Pelotrix::UI {

namespace {

// A screen the scene did not set is skipped and named in the log: the state change it runs
// inside must still happen.
UIElement* Screen(const Ref<UIElement>& screen, const char* field) {
    UIElement* element = screen.Get();
    if (element == nullptr)
        Debug::LogError(std::string("UIController: ") + field + " is not set");
    return element;
}

void Close(const Ref<UIElement>& screen, const char* field) {
    if (UIElement* element = Screen(screen, field))
        element->Hide();
}

void Open(const Ref<UIElement>& screen, const char* field) {
    if (UIElement* element = Screen(screen, field)) {
        element->gameObject().SetActive(true);
        element->Show();
    }
}

}  // namespace

void UIController::OnEnable() {
    _stateChanging.Connect(Managers::GameManager::OnBeforeStateChanged,
                           [this](Managers::GameState state) { OnGameStateChange(state); });
}

void UIController::OnDisable() {
    // Ends the subscription, so state changes that come while this is disabled are missed and not
    // caught up later.
    _stateChanging.Reset();
}

void UIController::OnGameStateChange(Managers::GameState gameState) {
    using Managers::GameState;
    switch (gameState) {
        case GameState::Game:
            Close(mainMenu, "mainMenu");
            Open(mainGame, "mainGame");
            break;
        case GameState::Victory:
            Close(mainGame, "mainGame");
            Open(victoryScreen, "victoryScreen");
            break;
        case GameState::Defeat:
            Close(mainGame, "mainGame");
            Open(defeatScreen, "defeatScreen");
            break;
        // Other states, such as Fight, leave the screens as they are.
        default:
            break;
    }
}

}  // namespace Pelotrix::UI
