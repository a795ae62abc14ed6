#pragma once

#include "platform/physics/Collider.h"

namespace Pelotrix {

// A box, axis-aligned in the object's own space and turned and scaled with it.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One();

protected:
    LocalShape Local() const override { return {ColliderShape::Box, center, size}; }
};

}  // namespace Pelotrix
