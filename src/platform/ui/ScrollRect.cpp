/*
 * Scrolls by changing the content's anchoredPosition. A down records where the pointer and content
 * started, and drags place the content relative to that start. While dragging, LateUpdate measures
 * a velocity from the content's movement; after release it uses that velocity for the glide and
 * the spring. Drags and LateUpdate both ask OffsetAt how far a position lies past the ends and
 * write through SetContentPosition.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Pelotrix {

namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Past an end the content follows the pointer less and less, never beyond one view size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // The result approaches viewSize but does not reach it. With a view of 100, a pull of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5.
    float magnitude = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return std::copysign(magnitude, overStretch);
}

// A critically damped spring toward `target` that arrives in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps an elasticity of zero from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame does not
    // make the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True once the step has reached or passed the target. Going from 0 towards 10, an output of
    // 10.2 becomes 10 and the speed is cleared, so there is no swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.Get())
        return view;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ContentPosition() const {
    const RectTransform* c = content.Get();
    return c != nullptr ? c->anchoredPosition : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    // An axis that does not scroll keeps its present coordinate, whatever the caller computed for
    // it.
    if (!horizontal)
        position.x = c->anchoredPosition.x;
    if (!vertical)
        position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
    c->rect();  // the Transform follows at once, for hits later in this frame
}

Vector2 ScrollRect::OffsetAt(Vector2 position) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = viewRect();
    if (c == nullptr || view == nullptr || movementType == MovementType::Unrestricted)
        return {};
    Rect viewLocal = view->rect();
    // Going through the screen brings the content's box into the view's space even when the
    // content is scaled or sits several levels below.
    Matrix4x4 toView = view->ScreenMatrix().Inverse() * c->ScreenMatrix();
    Rect bounds = RectTransform::BoundsOf(toView, c->rect());
    // The matrices describe the content where it is now; the shift moves the box to the position
    // being asked about without touching the element.
    Vector2 shift = position - c->anchoredPosition;
    bounds.x += shift.x;
    bounds.y += shift.y;

    Vector2 offset;
    const bool axes[] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a])
            continue;
        // For a view from 0 to 100, content from -250 to 50 leaves a gap at the end and gives an
        // offset of 50; content from 20 to 320 gives -20.
        float vMin = a == 0 ? viewLocal.XMin() : viewLocal.YMin();
        float vMax = a == 0 ? viewLocal.XMax() : viewLocal.YMax();
        float cMin = a == 0 ? bounds.XMin() : bounds.YMin();
        float cMax = a == 0 ? bounds.XMax() : bounds.YMax();
        // Content shorter than the view rests at the start (top, left).
        if (cMax - cMin <= vMax - vMin || cMin > vMin)
            Axis(offset, a) = vMin - cMin;
        else if (cMax < vMax)
            Axis(offset, a) = vMax - cMax;
    }
    return offset;
}

Vector2 ScrollRect::BoundsOffset() const {
    return OffsetAt(ContentPosition());
}

bool ScrollRect::PointerInView(Vector2 screenPoint, Vector2& local) const {
    const RectTransform* c = content.Get();
    if (c == nullptr)
        return false;
    // The pointer is measured in the space of the content's parent, which stays still while the
    // content moves and in which anchoredPosition is expressed.
    const Transform* parent = c->transform().parent();
    const RectTransform* space =
        parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (space == nullptr)
        space = viewRect();
    return space != nullptr && space->ScreenPointToLocal(screenPoint, local);
}

void ScrollRect::OnPointerDown(const PointerEventData& data) {
    Vector2 local;
    if (!PointerInView(data.position, local))
        return;
    _dragging = true;
    _pointerStart = local;
    _contentStart = ContentPosition();
    // Pressing a gliding list stops it.
    _velocity = {};
}

void ScrollRect::OnPointerDrag(const PointerEventData& data) {
    Vector2 local;
    if (!_dragging || !PointerInView(data.position, local))
        return;
    // Computed from the start of the drag, not from the previous position, so the rubber or clamp
    // correction does not build up from one event to the next.
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = OffsetAt(position);
    const RectTransform* view = viewRect();
    Vector2 viewSize = view != nullptr ? view->rect().Size() : Vector2{};
    for (int a = 0; a < 2; ++a) {
        float o = AxisOf(offset, a);
        if (o == 0)
            continue;
        // Adding the offset alone would put the content at its end; taking the rubber part off
        // leaves some of the pull. With a view of 100 and content 100 past its start, o is -100,
        // the change is about -64.5 and 35.5 remains.
        if (movementType == MovementType::Elastic)
            Axis(position, a) += o - RubberDelta(o, AxisOf(viewSize, a));
        else if (movementType == MovementType::Clamped)
            Axis(position, a) += o;
    }
    SetContentPosition(position);
}

// The velocity is kept, as LateUpdate continues the movement from it.
void ScrollRect::OnPointerUp(const PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    // Without this, a change of position made while disabled could count as speed in the first
    // drag after enabling.
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    if (!content)
        return;
    float dt = Time::unscaledDeltaTime();
    Vector2 position = ContentPosition();
    if (!_dragging && dt > 0) {
        Vector2 offset = OffsetAt(position);
        bool moved = false;
        for (int a = 0; a < 2; ++a) {
            float& speed = Axis(_velocity, a);
            float o = AxisOf(offset, a);
            // Past an end the spring replaces the inertia but works on the same speed, so a glide
            // runs smoothly into it. The last hundredth of a unit is closed in one step.
            if (movementType == MovementType::Elastic && o != 0) {
                float& p = Axis(position, a);
                if (std::fabs(o) < 0.01f) {
                    p += o;
                    speed = 0;
                } else {
                    p = SmoothDamp(p, p + o, speed, elasticity, dt);
                }
                moved = true;
            } else if (inertia && speed != 0) {
                // Raising the rate to dt makes the slowing independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1)
                    speed = 0;
                Axis(position, a) += speed * dt;
                moved = true;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += OffsetAt(position);
        if (moved || movementType == MovementType::Clamped)
            SetContentPosition(position);
    }
    if (_dragging && inertia && dt > 0 && _hasPrevious) {
        Vector2 now = (ContentPosition() - _previousPosition) / dt;
        // Blending evens out jerky pointer input: a frame of 0.02 seconds takes in a fifth of the
        // new speed. The cap stops frames longer than 0.1 seconds from overshooting it.
        _velocity = Vector2::Lerp(_velocity, now, std::min(1.0f, dt * 10));
    }
    // Recorded whether dragging or not, so the first measurement of a drag spans one frame only.
    _previousPosition = ContentPosition();
    _hasPrevious = true;
}

}  // namespace Pelotrix
