/*
 * Runs the repair dialog for one incubator at a time. OpenPopup stores the target, and both ways
 * to pay, Buy with coins and a reward event of the matching kind, end in FixIncubator, which
 * repairs the target if it is broken and closes the dialog. Reward events are heard only between
 * OnEnable and OnDisable.
 */
#include "incubation/FixPopup.h"

#include <string>

#include "foundation/Counter.h"
#include "incubation/Incubator.h"
#include "monetization/AdsListener.h"
#include "monetization/RWButton.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Incubator {

void FixPopup::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    SetCostForFix(_costForFix);
}

void FixPopup::OnEnable() {
    _rewarded.Connect(RWButton::OnRWPressed, [this](RWType obj) { RWButtonOnOnRWPressed(obj); });
}

void FixPopup::OnDisable() {
    _rewarded.Reset();
}

void FixPopup::SetCostForFix(int32_t cost) {
    _costForFix = cost;
    if (costTextMesh)
        costTextMesh->text = std::to_string(_costForFix);
}

void FixPopup::Start() {
    // The click handlers hold a Ref and look the popup up on each click, so a click does nothing
    // once that lookup yields null.
    Ref<FixPopup> self = this;
    auto call = [self](void (FixPopup::*method)()) {
        return [self, method] {
            if (FixPopup* popupComponent = self.Get())
                (popupComponent->*method)();
        };
    };
    if (closeButton)
        closeButton->onClick.AddListener(call(&FixPopup::ClosePopup));
    if (panelButton)
        panelButton->onClick.AddListener(call(&FixPopup::ClosePopup));
    if (buyFixButton)
        buyFixButton->onClick.AddListener(call(&FixPopup::Buy));
    ClosePopup();
}

void FixPopup::OpenPopup(Incubator& incubator) {
    _incubator = &incubator;
    if (popup)
        popup->SetActive(true);
    if (buyFixButton) {
        DNAMain::Counter* counter = DNAMain::Counter::instance.Get();
        // Having exactly the price is enough: at a cost of 1000, 1000 coins enable the button and
        // 999 do not. Without a counter it is disabled.
        buyFixButton->interactable = counter != nullptr && counter->Coins() >= _costForFix;
    }
}

void FixPopup::ClosePopup() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    if (Ads::AdsListener* listener = rewardListener.Get())
        listener->SetTriggerFalse(nullptr);
    if (popup)
        popup->SetActive(false);
}

void FixPopup::Buy() {
    if (DNAMain::Counter* counter = DNAMain::Counter::instance.Get())
        counter->Remove(_costForFix);
    // Closing leaves _incubator set, so the repair that follows still finds its target.
    ClosePopup();
    FixIncubator();
}

void FixPopup::FixIncubator() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    // Only a broken incubator is repaired: a second grant (or one after the repair) would
    // count a repair the crash scheduler never had a crash for.
    Incubator* incubator = _incubator.Get();
    if (incubator != nullptr && incubator->State() == IncubatorStates::Broken)
        incubator->FixIncubator();
    ClosePopup();
}

void FixPopup::RWButtonOnOnRWPressed(RWType obj) {
    if (obj == RWType::FixIncubator)
        FixIncubator();
}

}  // namespace Pelotrix::Incubator
