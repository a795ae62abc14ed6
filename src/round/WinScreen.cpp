/*
 * Shows a reward, lets a rewarded video multiply it, and pays it out. Start sets the default
 * amount and binds both buttons to the same claim; the decline option appears after a delay. A
 * watched video replaces the amount, hides the meter and the decline option and shows the claim
 * button. Claiming adds whatever amount is current and reloads the active scene.
 */
#include "round/WinScreen.h"

#include <string>

#include "foundation/Counter.h"
#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "round/Dynamometr.h"
#include "shell/UIFadeOut.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

void WinScreen::Awake() {
    _dynamometr = GetComponentInChildren<Dynamometr>(true);
}

void WinScreen::OnEnable() {
    _rewarded.Connect(RWButton::OnRWPressed, [this](RWType type) { RWButtonOnOnRWPressed(type); });
}

void WinScreen::OnDisable() {
    _rewarded.Reset();
}

void WinScreen::Start() {
    _rewardAmount = _defaultRewardAmount;
    UpdateRewardText();
    // The click handlers keep a Ref, not a raw pointer, and check it on each click, so a click
    // after the screen is gone does nothing.
    Ref<WinScreen> self(this);
    auto claim = [self] {
        if (WinScreen* screen = self.Get())
            screen->ClaimReward();
    };
    if (Button* button = claimButton.Get())
        button->onClick.AddListener(claim);
    if (Button* button = noThanksButton.Get())
        button->onClick.AddListener(claim);
    StartRoutine(Reveal());
}

Routine WinScreen::Reveal() {
    if (UIFadeOut* meter = dynamometrFadeOut.Get())
        meter->Show();
    co_await WaitSeconds(kNoThanksDelay);
    if (UIFadeOut* decline = noThanksFadeOut.Get())
        decline->Show();
}

void WinScreen::RWButtonOnOnRWPressed(RWType type) {
    // Rewards of other types leave this screen's amount alone.
    if (type == RWType::MahjongMultiply)
        RWWatched();
}

void WinScreen::RWWatched() {
    if (UIFadeOut* meter = dynamometrFadeOut.Get())
        meter->HideInstantly();
    if (UIFadeOut* decline = noThanksFadeOut.Get())
        decline->HideInstantly();
    if (Animation* animation = textAnimation.Get())
        animation->Play("PumpReward");
    Dynamometr* meter = _dynamometr.Get();
    // Multiplies the default, not the current amount, so a repeat does not compound: a multiplier
    // of 3 gives 3000 each time. Without a meter the factor is 0.
    _rewardAmount = _defaultRewardAmount * (meter != nullptr ? meter->Multiply() : 0);
    UpdateRewardText();
    if (UIFadeOut* claim = claimButtonFadeOut.Get())
        claim->Show();
}

void WinScreen::ClaimReward() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    if (DNAMain::Counter* counter = DNAMain::Counter::instance.Get())
        counter->Add(_rewardAmount);
    if (Button* button = claimButton.Get())
        button->interactable = false;
    SceneManager::LoadScene(SceneManager::GetActiveSceneBuildIndex());
}

void WinScreen::UpdateRewardText() {
    if (Text* text = rewardText.Get())
        text->text = "+" + std::to_string(_rewardAmount);
}

}  // namespace Pelotrix
