/*
 * Keeps the shown multiplier apart from the fixed one: with 3 showing, a press fixes 3, and a
 * later SwitchMultiply(5) changes the label but not the fixed value until the next press.
 */
#include "round/Dynamometr.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pelotrix {

void Dynamometr::Awake() {
    _button = GetComponentInChildren<Button>(true);
    Ref<Dynamometr> self(this);
    if (Button* button = _button.Get()) {
        button->onClick.AddListener([self] {
            if (Dynamometr* meter = self.Get())
                meter->SetMultiply();
        });
    }
}

void Dynamometr::SwitchMultiply(int32_t multiply) {
    _changeableMultiply = multiply;
    if (Text* text = getTextMesh.Get())
        text->text = "get " + std::to_string(multiply) + "x";
}

void Dynamometr::SetMultiply() {
    _fixedMultiply = _changeableMultiply;
}

}  // namespace Pelotrix
