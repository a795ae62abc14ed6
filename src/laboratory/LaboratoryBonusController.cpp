/*
 * Counts down by frame time and on each expiry offers one of two bonuses, chosen by a saved flag:
 * true means the tap bonus is next. Awake must bind the flag before ShowBonus reads it.
 */
#include "laboratory/LaboratoryBonusController.h"

#include "laboratory/EggBonus.h"
#include "laboratory/TapBonus.h"
#include "platform/core/Time.h"

namespace Pelotrix {

void LaboratoryBonusController::Awake() {
    _switchSave.emplace(kSwitchKey, false, false, Utils::kDefaultWhenUnreadable);
}

void LaboratoryBonusController::Start() {
    _timerMax = timer;
}

void LaboratoryBonusController::Update() {
    timer -= Time::deltaTime();
    if (timer <= 0) {
        timer = _timerMax;
        ShowBonus();
    }
}

void LaboratoryBonusController::ShowBonus() {
    TapBonus* tap = tapBonus.Get();
    if (_switchSave->Value()) {
        _switchSave->SetValue(false);
        if (tap != nullptr)
            tap->Show();
        return;
    }
    if (tap != nullptr && tap->IsActive())
        return;  // the egg bonus waits for the next interval
    // Flipped only past the return above, so a postponed egg bonus keeps its turn.
    _switchSave->SetValue(true);
    if (EggBonus* egg = eggBonus.Get())
        egg->Show();
}

}  // namespace Pelotrix
