#include "incubation/FixPopup.h"

#include <string>

#include "incubation/Incubator.h"
#include "platform/haptics/Haptics.h"

namespace Pelotrix::Incubator {

void FixPopup::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    SetCostForFix(_costForFix);
}

void FixPopup::SetCostForFix(int32_t cost) {
    _costForFix = cost;
    if (costTextMesh)
        costTextMesh->text = std::to_string(_costForFix);
}

void FixPopup::Start() {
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
    if (rewardButton) {
        rewardButton->onClick.AddListener([self, granted = call(&FixPopup::RWButtonOnOnRWPressed)] {
            FixPopup* popupComponent = self.Get();
            if (popupComponent != nullptr && popupComponent->requestRewardedVideo)
                popupComponent->requestRewardedVideo(granted);
        });
    }
    ClosePopup();
}

void FixPopup::OpenPopup(Incubator& incubator) {
    _incubator = &incubator;
    if (popup)
        popup->SetActive(true);
    if (buyFixButton)
        buyFixButton->interactable = coins && coins() >= _costForFix;
}

void FixPopup::ClosePopup() {
    Haptics::Play(HapticPattern::SoftImpact);
    if (popup)
        popup->SetActive(false);
}

void FixPopup::Buy() {
    if (removeCoins)
        removeCoins(_costForFix);
    ClosePopup();
    FixIncubator();
}

void FixPopup::FixIncubator() {
    Haptics::Play(HapticPattern::SoftImpact);
    // Only a broken incubator is repaired: a second grant (or one after the repair) would
    // count a repair the crash scheduler never had a crash for.
    Incubator* incubator = _incubator.Get();
    if (incubator != nullptr && incubator->State() == IncubatorStates::Broken)
        incubator->FixIncubator();
    ClosePopup();
}

void FixPopup::RWButtonOnOnRWPressed() {
    FixIncubator();
}

}  // namespace Pelotrix::Incubator
