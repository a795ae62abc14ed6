#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class RectTransform;
}

namespace Pelotrix::UI {

// Spins its object clockwise on screen at `rotationSpeed` degrees per second.
class UIRotator : public Component {
public:
    bool isRotating = true;
    float rotationSpeed = 40;
    bool useUnscaledTime = true;

    bool IsRotation() const { return isRotating; }
    void IsRotation(bool value) { isRotating = value; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<RectTransform> _rectTransform;
};

}  // namespace Pelotrix::UI
