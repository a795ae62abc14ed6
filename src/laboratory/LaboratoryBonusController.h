#pragma once

#include <optional>

#include "foundation/SavableValue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class EggBonus;
class TapBonus;

// Offers the laboratory's two bonuses in turn, one per interval. "switch" remembers which
// comes next across visits; the interval itself starts over with each visit.
class LaboratoryBonusController : public Component {
public:
    static constexpr const char* kSwitchKey = "switch";

    float timer = 0;  // seconds to the next offer; the authored value is also the interval
    Ref<TapBonus> tapBonus;
    Ref<EggBonus> eggBonus;

    void ShowBonus();

    float TimerMax() const { return _timerMax; }

protected:
    void Awake() override;  // binds "switch"
    void Start() override;  // takes the interval
    void Update() override;

private:
    float _timerMax = 0;
    std::optional<Utils::SavableValue<bool>> _switchSave;
};

}  // namespace Pelotrix
