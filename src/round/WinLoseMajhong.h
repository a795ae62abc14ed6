#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "round/GameState.h"

namespace Pelotrix {

// Reports the round's result and opens the win or the lose screen.
class WinLoseMajhong : public Component {
public:
    Ref<Transform> loseScreen;
    Ref<Transform> winScreen;

    void Show(Managers::GameState state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription _stateChanged;
};

}  // namespace Pelotrix
