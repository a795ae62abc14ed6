#pragma once

#include "platform/physics/Collider.h"

namespace Pelotrix {

// A sphere; a non-uniform scale makes it no ellipsoid: the radius grows with the largest axis.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

protected:
    LocalShape Local() const override { return {ColliderShape::Sphere, center, {radius, 0, 0}}; }
};

}  // namespace Pelotrix
