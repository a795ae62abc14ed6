#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace Pelotrix::UI {

// The generic defeat screen; its optional button starts the round over.
class DefeatScreen : public Component {
public:
    Ref<Button> restartLevelButton;

protected:
    void Start() override;
};

}  // namespace Pelotrix::UI
