/*
 * Listens for state changes while enabled and, on Victory or Defeat, first sends the result to
 * analytics, then activates the matching screen. Other states pass without effect.
 */
#include "round/WinLoseMajhong.h"

#include "monetization/CustomAnalytics.h"
#include "round/GameManager.h"

namespace Pelotrix {

using Managers::GameManager;
using Managers::GameState;

void WinLoseMajhong::OnEnable() {
    _stateChanged.Connect(GameManager::OnAfterStateChanged, [this](GameState state) { Show(state); });
}

void WinLoseMajhong::OnDisable() {
    _stateChanged.Reset();
}

void WinLoseMajhong::Show(GameState state) {
    if (state != GameState::Victory && state != GameState::Defeat)
        return;
    // Analytics is optional: without it the screen still opens.
    if (::Ads::CustomAnalytics* analytics = ::Ads::CustomAnalytics::Analytics.Get())
        analytics->FightResult(ToString(state));
    Transform* screen = (state == GameState::Victory ? winScreen : loseScreen).Get();
    if (screen != nullptr)
        screen->gameObject().SetActive(true);
}

}  // namespace Pelotrix
