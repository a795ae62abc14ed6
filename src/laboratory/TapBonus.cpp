/*
 * Runs the tap-income offer as a small state machine on two flags. Show raises _isActive, and from
 * there either Update withdraws the offer when _showTimer runs out, or a rewarded-video event
 * reaches Activate, which also raises _isActivated and starts Countdown. Countdown ends in
 * Deactivate, and Hide clears _isActive on both paths.
 */
#include "laboratory/TapBonus.h"

#include <string>

#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pelotrix {

void TapBonus::Awake() {
    _animation = GetComponentInChildren<Animation>(true);
    _button = GetComponentInChildren<Button>(true);
    _showTimer = _showTimerMax;
}

void TapBonus::OnEnable() {
    // The event is static and carries every rewarded type, so the handler filters for its own. The
    // subscription lasts only while the component is enabled.
    _rewarded.Connect(RWButton::OnRWPressed, [this](RWType type) { RWButtonOnOnRWPressed(type); });
}

void TapBonus::OnDisable() {
    _rewarded.Reset();
}

void TapBonus::Update() {
    // Once the bonus is activated the offer timer stands still, so it cannot hide a running bonus.
    if (!_isActive || _isActivated)
        return;
    _showTimer -= Time::deltaTime();
    if (_showTimer <= 0) {
        Hide();
        _showTimer = _showTimerMax;
    }
}

void TapBonus::Show() {
    if (Button* button = _button.Get())
        button->interactable = true;
    if (Animation* animation = _animation.Get())
        animation->Play("Appear");
    _isActive = true;
}

void TapBonus::Hide() {
    if (Button* button = _button.Get())
        button->interactable = false;
    _isActive = false;
    if (Animation* animation = _animation.Get())
        animation->Play("Hide");
}

void TapBonus::RWButtonOnOnRWPressed(RWType obj) {
    if (obj == RWType::TapIncomeBonus)
        Activate();
}

void TapBonus::Activate() {
    Bonus::Activate();
    if (Button* button = _button.Get())
        button->interactable = false;
    _isActivated = true;
    // A video that ends after the offer ran out still pays; the run counts as active either way.
    _isActive = true;
    StartRoutine(Countdown());
}

Routine TapBonus::Countdown() {
    int32_t t = _activeTimer;
    while (t > 0) {
        co_await WaitSeconds(1.0f);
        t -= 1;
        // With 60 steps the label goes from 59 down to 0, but "0 sec." is replaced by the offer
        // text in the same resumption, before another wait.
        UpdateText(t);
    }
    if (Text* label = textMesh.Get())
        label->text = "for 60 sec.";
    Deactivate();
}

void TapBonus::UpdateText(int32_t seconds) {
    if (Text* label = textMesh.Get())
        label->text = std::to_string(seconds) + " sec.";
}

void TapBonus::Deactivate() {
    Bonus::Deactivate();
    // Cleared together with _isActive in Hide, which brings the bonus back to its idle state.
    _isActivated = false;
    Hide();
}

}  // namespace Pelotrix
