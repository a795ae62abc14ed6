#pragma once

#include "monetization/RWType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;

// The reward logic of a rewarded-video button: once the video has paid out it announces the
// button's kind on OnRWPressed. The button grants nothing itself; the one component of the
// location that owns the kind does.
class RWButton : public Component {
public:
    static inline Event<RWType> OnRWPressed;

    RWType type = RWType::SubtractTime;  // set by the scene

    // Called by the AdsListener beside it when the reward of the video it started arrives.
    // The reward is granted (the event) before it is reported; a kind outside RWType throws
    // ArgumentOutOfRangeException("type") after the event.
    void GetReward();

protected:
    void Awake() override;  // takes the button of its object

private:
    Ref<Button> _button;
};

}  // namespace Pelotrix
