#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

// A viewport onto a larger content rectangle, moved by dragging. The viewport (the scroll
// rect's own rectangle unless set) clips what lies below it. Released, the content keeps
// moving with its velocity, slowing by decelerationRate per second; pulled past an end, it
// gives way less the further it goes and springs back within about `elasticity` seconds.
// A press on a button in the content that turns into a drag moves the content instead and
// does not click the button. Time is the unscaled frame time: lists scroll while paused.
class ScrollRect : public Component {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vector2 velocity() const { return _velocity; }
    bool isDragging() const { return _dragging; }
    void StopMovement() { _velocity = {}; }
    // The rectangle that clips: the viewport, else this object's own.
    RectTransform* viewRect() const;
    // How far the content must move (in the viewport's units) to sit within its ends.
    Vector2 BoundsOffset() const;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void LateUpdate() override;  // inertia and the elastic return, after the frame's drags
    void OnDisable() override;

private:
    bool PointerInView(Vector2 screenPoint, Vector2& local) const;
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    Vector2 OffsetAt(Vector2 position) const;

    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _velocity;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
    Vector2 _springVelocity;
};

}  // namespace Pelotrix
