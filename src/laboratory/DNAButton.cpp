/*
 * Turns a click into a purchase: BuyDNA takes the price from the coin counter and raises
 * OnDNABought, whose listeners place and count the strand. Between clicks, the counter's change
 * events decide whether the button can be pressed, until OnActionMade clears canBeActive.
 */
#include "laboratory/DNAButton.h"

#include <string>

#include "foundation/Counter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/MainCanvas.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

void DNAButton::Awake() {
    _button = GetComponent<Button>();
    _costText = GetComponentInChildren<Text>(true);
}

void DNAButton::OnEnable() {
    _coinsChanged.Connect(DNAMain::Counter::OnCoinsAmountChanged,
                          [this](int32_t coins) { CounterOnOnCoinsAmountChanged(coins); });
    _actionMade.Connect(MainCanvas::OnActionMade, [this] { SetButtonInactive(); });
}

void DNAButton::OnDisable() {
    _coinsChanged.Reset();
    _actionMade.Reset();
}

void DNAButton::Start() {
    if (Button* button = _button.Get()) {
        // The listener holds a Ref rather than a bare this, so a click after the component is gone
        // finds null and buys nothing.
        Ref<DNAButton> self(this);
        button->onClick.AddListener([self] {
            if (DNAButton* dnaButton = self.Get())
                dnaButton->BuyDNA();
        });
    }
    UpdateText();
}

void DNAButton::UpdateText() {
    if (Text* label = _costText.Get())
        label->text = std::to_string(cost);
}

void DNAButton::CounterOnOnCoinsAmountChanged(int32_t obj) {
    // Without this check the next coin change could re-enable a button that SetButtonInactive has
    // closed.
    if (!canBeActive)
        return;
    // At a cost of 50, a balance of 50 keeps the button clickable and 49 does not.
    if (Button* button = _button.Get())
        button->interactable = obj >= cost;
}

void DNAButton::SetButtonInactive() {
    canBeActive = false;
    if (Button* button = _button.Get())
        button->interactable = false;
}

void DNAButton::BuyDNA() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    if (DNAMain::Counter* counter = DNAMain::Counter::instance.Get())
        counter->Remove(cost);
    OnDNABought.Raise(type);
}

}  // namespace Pelotrix
