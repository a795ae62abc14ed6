#pragma once

namespace Pelotrix::Utils {

class MathHelper {
public:
    // A smooth pulse: 0 at 0, 1 at 0.5, 0 at 1, symmetric about 0.5 (smoothstep up, then down).
    static float LerpInvParabolaSmooth(float x);
};

}  // namespace Pelotrix::Utils
