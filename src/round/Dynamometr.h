#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Button;
class Text;

// The reward multiplier meter: it swings over values (its animation calls SwitchMultiply) and
// a press on its button fixes the value it shows.
class Dynamometr : public Component {
public:
    // The meter's button, which also requests the video (the automation contract's name).
    static constexpr const char* kButtonName = "MultiplyButton";

    Ref<Text> getTextMesh;

    // 0 until the button was pressed.
    int32_t Multiply() const { return _fixedMultiply; }
    int32_t ChangeableMultiply() const { return _changeableMultiply; }

    void SwitchMultiply(int32_t multiply);
    void SetMultiply();

protected:
    // Takes the first button on its object or below and binds its press.
    void Awake() override;

private:
    Ref<Button> _button;
    int32_t _changeableMultiply = 0;
    int32_t _fixedMultiply = 0;
};

}  // namespace Pelotrix
