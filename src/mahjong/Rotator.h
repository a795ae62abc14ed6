#pragma once

#include "platform/core/Component.h"

namespace Pelotrix {

// Spins its object about its local up axis.
class Rotator : public Component {
public:
    bool isRotating = true;
    float rotationSpeed = 40;  // degrees per second
    bool useUnscaledTime = true;

    bool IsRotation() const { return isRotating; }
    void SetIsRotation(bool rotating) { isRotating = rotating; }

protected:
    void Update() override;
};

}  // namespace Pelotrix
