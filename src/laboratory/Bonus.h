#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pelotrix {

// Base of the laboratory's bonus offers. Its event switches the doubled tap income on (true)
// and off (false).
class Bonus : public Component {
public:
    static inline Event<bool> OnBonusActivated;

    virtual void Activate() { OnBonusActivated.Raise(true); }
    virtual void Deactivate() { OnBonusActivated.Raise(false); }

protected:
    Bonus() = default;  // only the concrete offers are placed in a scene
};

}  // namespace Pelotrix
