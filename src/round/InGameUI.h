#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace Pelotrix::UI {

// The generic in-game overlay; its optional button starts the round over.
class InGameUI : public Component {
public:
    Ref<Button> restartInGameButton;

protected:
    void Start() override;
};

}  // namespace Pelotrix::UI
