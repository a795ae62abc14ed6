#include "platform/input/TouchTracker.h"

namespace Pelotrix {

std::optional<InputEvent> TouchTracker::Touch(TouchPhase phase, int touchId, Vector2 point) {
    if (phase == TouchPhase::Start) {
        if (_finger)
            return std::nullopt;
        _finger = touchId;
        return InputEvent::Pointer(InputEventType::PointerDown, point);
    }
    if (!_finger || *_finger != touchId)
        return std::nullopt;
    if (phase == TouchPhase::Move)
        return InputEvent::Pointer(InputEventType::PointerMove, point);
    // A cancelled touch (the system took the gesture) lets go where the finger was.
    _finger.reset();
    return InputEvent::Pointer(InputEventType::PointerUp, point);
}

}  // namespace Pelotrix
