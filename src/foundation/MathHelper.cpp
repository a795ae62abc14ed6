/*
 * Builds a smooth pulse from two mirrored smoothstep halves; input outside 0 to 1 is clamped and
 * gives 0.
 */
#include "foundation/MathHelper.h"

#include <algorithm>

namespace Pelotrix::Utils {

namespace {
float SmoothStep01(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

float MathHelper::LerpInvParabolaSmooth(float x) {
    if (x <= 0.5f)
        return SmoothStep01(std::clamp(2.0f * x, 0.0f, 1.0f));
    // For x = 0.75, t is 0.5 and the result 0.5.
    return 1.0f - SmoothStep01(std::clamp((x - 0.5f) * 2.0f, 0.0f, 1.0f));
}

}  // namespace Pelotrix::Utils
