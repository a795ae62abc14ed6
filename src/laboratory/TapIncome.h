#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class UIIncomeParticlePool;

// The laboratory's tap area: every primary tap earns `_tapIncome` coins, shows them rising
// from the tap and is announced as OnTapMaded.
class TapIncome : public Component {
public:
    // The automation contract's name of the tap area this component sits on.
    static constexpr const char* kObjectName = "TapArea";

    static inline Event<> OnTapMaded;

    int32_t tapIncome = 1;  // coins per tap, set by the laboratory's builder
    Ref<UIIncomeParticlePool> particlePool;

    void OnPointerClick(const PointerEventData& eventData) override;
    bool HandlesPointerEvents() const override { return true; }
    // The tap bonus doubles the income while it runs (true) and ends it (false).
    void TapBonusOnOnBonusActivated(bool obj);

    int32_t CurrentTapIncome() const { return _tapIncome; }

protected:
    void Awake() override;
    void OnEnable() override;  // listens to the bonus offers
    void OnDisable() override;

private:
    int32_t _tapIncome = 0;
    Subscription _bonusActivated;
};

}  // namespace Pelotrix
