/*
 * Turns the held flag and the interactable state into a tint and a scale. The pointer handlers
 * change the flag and refresh the look at once, while LateUpdate refreshes it again because the
 * flags and groups it depends on can change without a pointer event.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

void Button::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
    ApplyTransition();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::StateAt(gameObject()).interactable;
}

void Button::ApplyTransition() {
    bool usable = IsInteractable();
    bool tint = transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
    bool scale = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
    if (Graphic* graphic = targetGraphic.Get()) {
        // Disabled wins over pressed.
        Color c = !usable ? disabledColor : _pressed ? pressedColor : normalColor;
        // White is written when no tint applies, so a colour left by an earlier transition setting
        // does not stay.
        graphic->transitionTint = tint ? c : Color::White();
    }
    if (auto* element = GetComponent<RectTransform>())
        element->transitionScale = scale && usable && _pressed ? pressedScale : 1.0f;
}

void Button::LateUpdate() {
    // A button that stops being interactable while held lets go, so it does not look pressed when
    // it becomes interactable again.
    if (_pressed && !IsInteractable())
        _pressed = false;
    ApplyTransition();
}

void Button::OnDisable() {
    _pressed = false;
    ApplyTransition();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable())
        return;
    _pressed = true;
    ApplyTransition();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTransition();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        onClick.Invoke();
}

}  // namespace Pelotrix
