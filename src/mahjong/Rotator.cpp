/*
 * Turns the object by speed times frame time: 40 degrees per second over a 0.02 s frame gives 0.8
 * degrees.
 */
#include "mahjong/Rotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

void Rotator::Update() {
    float frameTime = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (isRotating)
        transform().Rotate(Vector3(0, rotationSpeed * frameTime, 0));
}

}  // namespace Pelotrix
