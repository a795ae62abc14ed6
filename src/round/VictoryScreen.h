#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "round/GameState.h"

namespace Pelotrix::UI {

// The generic victory screen: each victory adds 1500 to the store's "Coins" integer (not the
// coin counter's balance) and counts the number up on screen; the optional next-level button
// advances the level fence and the level loader and loads the next level.
class VictoryScreen : public Component {
public:
    static constexpr int32_t kWinCoins = 1500;
    static constexpr const char* kCoinsKey = "Coins";

    Ref<Button> nextLevelButton;
    Ref<Text> coinCounter;

    // Handler of the round's after-change event.
    void OnWinCoinCounter(Managers::GameState gameState);

protected:
    // The controller activates this screen in the before-event of the change to Victory, so
    // the screen listens in time for that change's after-event.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Half a second from 0 to 1500; the number then stays for as long as the screen lives.
    Routine CoinCountUp();
    static void NextLevel();

    Subscription _stateChanged;
};

}  // namespace Pelotrix::UI
