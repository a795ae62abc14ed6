#pragma once

#include <optional>

#include "platform/input/InputEvent.h"

namespace Pelotrix {

enum class TouchPhase { Start, Move, End, Cancel };

// Turns a touch screen's fingers into the primary pointer: the first finger down drives it
// until it lifts; fingers that land while it is down are ignored, as are their moves and
// lifts. Touches come straight from the screen, so no mouse event a browser emulates after
// a touch is needed (such events would press a second time, at the touch's stale point).
class TouchTracker {
public:
    // The pointer event one finger's change makes, or nothing. Points are framebuffer pixels.
    std::optional<InputEvent> Touch(TouchPhase phase, int touchId, Vector2 point);

    bool down() const { return _finger.has_value(); }

private:
    std::optional<int> _finger;
};

}  // namespace Pelotrix
