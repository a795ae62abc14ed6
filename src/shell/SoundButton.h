#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;

// The player's toggle for sound effects or music: shows the `on` or `off` look and flips the
// matching switch of the scene's sound facade.
class SoundButton : public Component {
public:
    bool isMusic = false;  // music switch; the sound-effect switch otherwise
    Ref<Transform> on;
    Ref<Transform> off;

    void SwitchSound();

protected:
    void Awake() override;  // takes the button of the same object
    void Start() override;  // shows the facade's switch and binds the click

private:
    void Show(bool isOn);

    Ref<Button> _button;
};

}  // namespace Pelotrix
