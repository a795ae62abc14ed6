/*
 * Keeps a number inside a range and shows it through the anchors of a fill and a handle. Pointer
 * events become a fraction along the track, which passes through SetNormalizedValue and SetValue
 * to Set. Set stores the cleaned value, moves the visuals and then notifies, so listeners see the
 * slider already up to date.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Pelotrix {

void Slider::Awake() {
    // Cleans a value assigned before waking, without invoking onValueChanged.
    _value = Sanitize(_value);
    UpdateVisuals();
}

float Slider::Sanitize(float value) const {
    // The limits may be given in either order, so they are sorted before clamping. NaN is handled
    // on its own because comparisons with it are false and clamping would not reliably remove it.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(value))
        value = lo;
    value = Mathf::Clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float next = Sanitize(value);
    // Compared after cleaning, so dragging from 3.1 to 3.4 with whole numbers stays at 3 and
    // raises no event.
    if (next == _value)
        return;
    _value = next;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // Equal limits would make the division by the range meaningless, so the slider then shows as
    // empty.
    return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
    // Also works for reversed limits: from 10 to 0, a fraction of 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(normalized));
}

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::StateAt(gameObject()).interactable;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // y grows downwards, so a slider rising from the bottom starts at anchor y 1.
    bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    // Only anchors are written; offsets and sizes stay as set up. At n 0.3 from right to left, the
    // fill spans 0.7 to 1 and the handle sits at 0.7.
    if (RectTransform* fill = fillRect.Get()) {
        if (horizontal) {
            fill->anchorMin = {reversed ? 1 - n : 0, 0};
            fill->anchorMax = {reversed ? 1 : n, 1};
        } else {
            fill->anchorMin = {0, reversed ? 1 - n : 0};
            fill->anchorMax = {1, reversed ? 1 : n};
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1 - n : n;
        if (horizontal) {
            handle->anchorMin = {at, 0};
            handle->anchorMax = {at, 1};
        } else {
            handle->anchorMin = {0, at};
            handle->anchorMax = {1, at};
        }
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* track = nullptr;
    // The handle's parent comes first, then the fill's: their anchors are fractions of that
    // rectangle, so measuring there puts the handle under the pointer.
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
        if (RectTransform* r = part->Get();
            r != nullptr && track == nullptr && r->transform().parent() != nullptr)
            track = r->transform().parent()->gameObject().GetComponent<RectTransform>();
    }
    if (track == nullptr)
        track = GetComponent<RectTransform>();
    if (track == nullptr)
        return;
    Vector2 local;
    if (!track->ScreenPointToLocal(screenPoint, local))
        return;
    Rect r = track->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // The rectangle is relative to its pivot, so its start is subtracted. On a centred track 200
    // wide, local x 50 gives (50 + 100) / 200 = 0.75, or 0.25 from right to left. A track without
    // length gives 0 before any reversal.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = Mathf::Clamp01(t);
    if (direction == Direction::RightToLeft || direction == Direction::BottomToTop)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable())
        SetFromPointer(data.position);
}

// Checked again at every move, so a slider made non-interactable during a drag stops following the
// pointer.
void Slider::OnPointerDrag(const PointerEventData& data) {
    if (IsInteractable())
        SetFromPointer(data.position);
}

}  // namespace Pelotrix
