/*
 * Pays the victory bonus and animates it. The subscription lives from enable to disable. On
 * Victory the full sum goes to the store in the same call that starts the count, so the animation
 * is display only and the payment does not wait for it. The next-level button works separately and
 * raises the level events.
 */
#include "round/VictoryScreen.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "round/GameManager.h"
#include "round/LevelFence.h"
#include "round/LoadSystem.h"

namespace Pelotrix::UI {

void VictoryScreen::OnEnable() {
    _stateChanged.Connect(Managers::GameManager::OnAfterStateChanged,
                          [this](Managers::GameState state) { OnWinCoinCounter(state); });
}

void VictoryScreen::OnDisable() {
    _stateChanged.Reset();
}

void VictoryScreen::Start() {
    if (Button* button = nextLevelButton.Get())
        button->onClick.AddListener([] { NextLevel(); });
}

void VictoryScreen::OnWinCoinCounter(Managers::GameState gameState) {
    if (gameState != Managers::GameState::Victory)
        return;
    StartRoutine(CoinCountUp());
    KeyValueStore& store = Prefs::Get();
    store.SetInt(kCoinsKey, store.GetInt(kCoinsKey, 0) + kWinCoins);
}

// Progress grows by 2 per second: after 0.25 s p is 0.5 and the text reads 750. The clamp holds
// the number at 1500 however far p runs on.
Routine VictoryScreen::CoinCountUp() {
    float p = 0;
    int32_t shown = 0;
    while (shown <= kWinCoins) {
        shown = static_cast<int32_t>(std::clamp(p, 0.0f, 1.0f) * static_cast<float>(kWinCoins));
        if (Text* counter = coinCounter.Get())
            counter->text = std::to_string(shown);
        p += 2 * Time::deltaTime();
        co_await NextFrame();
    }
}

void VictoryScreen::NextLevel() {
    if (LevelFence::OnLevelFenceUpdateEvent.HandlerCount() > 0)
        LevelFence::OnLevelFenceUpdateEvent.Raise();
    if (LoadSystem::OnLevelChangeEvent.HandlerCount() > 0)
        LoadSystem::OnLevelChangeEvent.Raise();
    // Raised last, after the fence and level-change events.
    if (LoadSystem::LoadLevelEvent.HandlerCount() > 0)
        LoadSystem::LoadLevelEvent.Raise();
}

}  // namespace Pelotrix::UI
