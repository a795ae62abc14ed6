#pragma once

#include "platform/math/Math.h"

namespace Pelotrix {

// A half-line; the direction is kept normalised so that distances along it are world units.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Pelotrix
