#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Animation;
class Button;

// A result-screen button that leads back to the nursery: at once for the restart button,
// otherwise after the screen's "Hide" clip has had a second.
class MahjonButtons : public Component {
public:
    static constexpr int kNurseryBuildIndex = 3;
    static constexpr float kHideDelay = 1;

    Ref<Animation> animation;
    bool isRestartButton = false;

protected:
    void Awake() override;  // takes its button and binds the click
};

}  // namespace Pelotrix
