#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace Pelotrix {

// A value between minValue and maxValue, shown by a fill rectangle growing from the start
// side and a handle at the value, and set by pressing or dragging along the slider while it
// is interactable (its flag and its groups). The track is the handle's parent rectangle, else
// the fill's parent, else the slider's own.
class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); listeners hear of a change only.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    bool IsInteractable() const;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;

protected:
    void Awake() override;  // places the fill and handle for the initial value

private:
    float Sanitize(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float _value = 0;
};

}  // namespace Pelotrix
