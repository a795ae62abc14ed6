#pragma once

#include "platform/math/Math.h"

namespace Pelotrix {

// What a pointer hook learns about the pointer. Screen positions are in pixels, origin top left.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event of this pointer
    int pointerId = 0;      // 0 is the primary pointer (mouse or first touch)
};

}  // namespace Pelotrix
