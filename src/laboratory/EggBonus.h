#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Catalogue.h"
#include "laboratory/Bonus.h"
#include "monetization/RWType.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Animation;
class Button;
class Text;
class UIIncomeParticlePool;

// The laboratory's coin offer: a bonus egg worth one of two authored amounts, collected
// through its rewarded-video button. The button takes a tap only while an offer is up, so one
// offer pays once even while the egg is still on screen shrinking away.
class EggBonus : public Bonus {
public:
    // The automation contract's name of the bonus's button.
    static constexpr const char* kButtonName = "EggBonusButton";

    std::vector<int32_t> amount;  // items 0 and 1 are the possible payouts
    Ref<Text> amountText;

    void Show();
    void Collect();
    // 0, 1, 2 name First, Second, Third. ArgumentOutOfRangeException("index") otherwise.
    static BonusEggAnimations GetAnimationFromIndex(int32_t index);
    void RWButtonOnOnRWPressed(RWType obj);

    int32_t AmountToClaim() const { return _amountToClaim; }

protected:
    void Awake() override;  // finds its clip player and the button among its children
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;  // finds the floating-text pool of the scene

private:
    Ref<Animation> _animation;
    Ref<Button> _button;
    Ref<UIIncomeParticlePool> _pool;
    int32_t _amountToClaim = 0;
    Subscription _rewarded;
};

}  // namespace Pelotrix
