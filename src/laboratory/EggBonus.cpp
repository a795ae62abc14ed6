/*
 * Offers a coin amount and pays it when the rewarded-video event for this bonus arrives. Show
 * picks the amount, enables the button and starts the matching clip; the event handler forwards
 * its own reward type to Collect, which disables the button, goes back to the idle clip and adds
 * the amount to the counter. The two steps share the picked amount, so Show has to come before
 * Collect. The event is heard only while the component is enabled.
 */
#include "laboratory/EggBonus.h"

#include <string>

#include "foundation/Counter.h"
#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/UIIncomeParticlePool.h"

namespace Pelotrix {

void EggBonus::Awake() {
    _animation = GetComponentInChildren<Animation>(true);
    _button = GetComponentInChildren<Button>(true);
}

void EggBonus::OnEnable() {
    _rewarded.Connect(RWButton::OnRWPressed, [this](RWType type) { RWButtonOnOnRWPressed(type); });
}

void EggBonus::OnDisable() {
    _rewarded.Reset();
}

void EggBonus::Start() {
    _pool = Object::FindObjectOfType<UIIncomeParticlePool>(true);
}

void EggBonus::Show() {
    int32_t index = Random::Range(0, 2);
    // One index picks both payout and clip: index 1 offers amount[1] and plays Second. A list too
    // short for the index makes at() throw before the label or button changes.
    _amountToClaim = amount.at(static_cast<size_t>(index));
    if (Text* label = amountText.Get())
        label->text = "+" + std::to_string(_amountToClaim);
    if (Button* button = _button.Get())
        button->interactable = true;
    if (Animation* animation = _animation.Get())
        animation->Play(ToString(GetAnimationFromIndex(index)));
}

void EggBonus::RWButtonOnOnRWPressed(RWType obj) {
    // The event carries the reward type, so payouts meant for other buttons are dropped here.
    if (obj == RWType::EggBonus)
        Collect();
}

void EggBonus::Collect() {
    if (Button* button = _button.Get())
        button->interactable = false;
    if (Animation* animation = _animation.Get())
        animation->Play(ToString(BonusEggAnimations::Idle));
    if (UIIncomeParticlePool* pool = _pool.Get())
        pool->SpawnParticle("+" + std::to_string(_amountToClaim));
    if (DNAMain::Counter* counter = DNAMain::Counter::instance.Get())
        counter->Add(_amountToClaim);
}

BonusEggAnimations EggBonus::GetAnimationFromIndex(int32_t index) {
    switch (index) {
        case 0:
            return BonusEggAnimations::First;
        case 1:
            return BonusEggAnimations::Second;
        case 2:
            return BonusEggAnimations::Third;
        default:
            throw ArgumentOutOfRangeException("index", "Invalid index for BonusEggAnimations.");
    }
}

}  // namespace Pelotrix
