/*
 * Treats the main camera's position as the look direction and applies only its negated x tilt each
 * frame; without a camera, or with one at the origin, the rotation stays as it was.
 */
#include "mahjong/CameraFacer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Pelotrix {

void CameraFacer::Update() {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    Vector3 toCamera = camera->transform().position();
    if (toCamera.SqrMagnitude() <= 0)
        return;
    Quaternion look = Quaternion::LookRotation(toCamera);
    transform().SetRotation(Quaternion(-look.x, 0, 0, look.w));
}

}  // namespace Pelotrix
