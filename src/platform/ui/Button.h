#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace Pelotrix {

// A clickable element. A click (press and release on the button) calls the onClick listeners
// while the button is interactable, its own flag and every group above it allowing. The
// transition shows the state on the target graphic (the object's own graphic unless set):
// a colour tint, a press scale, or both.
class Button : public Component {
public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float pressedScale = 0.93f;
    Ref<Graphic> targetGraphic;
    UiEvent<> onClick;

    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // Shows the current state on the target graphic; runs every frame and on each press change.
    void ApplyTransition();

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;  // takes the object's own graphic when no target is set
    void LateUpdate() override;
    void OnDisable() override;  // a disabled button is no longer held down

private:
    bool _pressed = false;
};

}  // namespace Pelotrix
