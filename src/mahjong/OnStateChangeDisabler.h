#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "round/GameState.h"

namespace Pelotrix {

// Hides its object for good when the round reaches `stateToDisable`.
class OnStateChangeDisabler : public Component {
public:
    Managers::GameState stateToDisable = Managers::GameState::Fight;

    void OnStateDisable(Managers::GameState gameState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription _stateChanged;
};

}  // namespace Pelotrix
