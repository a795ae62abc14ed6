#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Button;
class UIFadeOut;

// The lose screen: a restart that starts a new round.
class LoseScreen : public Component {
public:
    // Object names of the result screen (the automation contract's names).
    static constexpr const char* kName = "LoseScreen";
    static constexpr const char* kRestartButtonName = "RestartButton";

    Ref<Button> restartButton;
    Ref<UIFadeOut> restartButtonFadeOut;

protected:
    void Start() override;
};

}  // namespace Pelotrix
