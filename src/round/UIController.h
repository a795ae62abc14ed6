#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "round/GameState.h"
#include "shell/UIElement.h"

namespace Pelotrix::UI {

// Shows the generic round screens as the round changes state: the in-game overlay when play
// begins, the victory or defeat screen when the round ends. A screen is activated before it is
// shown and is only ever hidden, never deactivated.
class UIController : public Component {
public:
    Ref<UIElement> mainMenu;
    Ref<UIElement> mainGame;
    Ref<UIElement> victoryScreen;
    Ref<UIElement> defeatScreen;

    // Runs before the new state is stored.
    void OnGameStateChange(Managers::GameState gameState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription _stateChanging;
};

}  // namespace Pelotrix::UI
