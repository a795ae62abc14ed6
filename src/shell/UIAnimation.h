#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace Pelotrix::UI::Detail {

// s(x) = 3x^2 - 2x^3 of x clamped to 0..1.
inline float Smoothstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

inline float FrameStep(bool useUnscaledTime) {
    return useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

// Moves a 0 (shown) .. 1 (hidden) progress one frame toward its target. A progress already
// past the end is left alone. An infinite speed jumps as soon as any time has passed.
inline void AdvanceProgress(float& progress, bool toHidden, float step, float speed) {
    float change = step <= 0 ? 0.0f : (std::isinf(speed) ? 1.0f : step * speed);
    if (toHidden) {
        if (progress > 1)
            return;
        progress = std::min(progress + change, 1.0f);
    } else {
        if (progress < 0)
            return;
        progress = std::max(progress - change, 0.0f);
    }
}

}  // namespace Pelotrix::UI::Detail
