/*
 * Pays coins for taps, keeping the authored tapIncome apart from the current _tapIncome. Awake
 * copies the base, the bonus event recomputes the current value from it, and each accepted click
 * pays, shows and announces that value.
 */
#include "laboratory/TapIncome.h"

#include <cstdint>
#include <string>

#include "foundation/Counter.h"
#include "laboratory/Bonus.h"
#include "shell/UIIncomeParticlePool.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

void TapIncome::Awake() {
    _tapIncome = tapIncome;
}

void TapIncome::OnEnable() {
    _bonusActivated.Connect(Bonus::OnBonusActivated, [this](bool on) { TapBonusOnOnBonusActivated(on); });
}

void TapIncome::OnDisable() {
    _bonusActivated.Reset();
}

// A base of 3 gives 6 on true and 3 again on false. Shifting as unsigned makes a too large base
// wrap.
void TapIncome::TapBonusOnOnBonusActivated(bool obj) {
    // A shift of the base income, so repeated activations never compound.
    _tapIncome = static_cast<int32_t>(static_cast<uint32_t>(tapIncome) << (obj ? 1 : 0));
}

void TapIncome::OnPointerClick(const PointerEventData& eventData) {
    // Other pointers, such as a second finger, earn nothing.
    if (eventData.pointerId != 0)
        return;
    VibrationManager::PlayIfPresent(HapticKind::LightImpact);
    if (DNAMain::Counter* counter = DNAMain::Counter::instance.Get())
        counter->Add(_tapIncome);
    if (UIIncomeParticlePool* pool = particlePool.Get())
        pool->SpawnParticle("+" + std::to_string(_tapIncome));
    OnTapMaded.Raise();
}

}  // namespace Pelotrix
