#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;

// The player's vibration toggle: shows the `on` or `off` look and flips the stored setting.
class VibrationButton : public Component {
public:
    Ref<Transform> on;
    Ref<Transform> off;

    void SwitchVibro();

protected:
    // Takes the button; the first toggle ever created switches vibration on.
    void Awake() override;
    void Start() override;  // shows the stored setting and binds the click

private:
    Ref<Button> _button;
};

}  // namespace Pelotrix
