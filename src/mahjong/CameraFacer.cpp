#include "mahjong/CameraFacer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Pelotrix {

void CameraFacer::Update() {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    // The camera's own rotation: a look from the board towards a camera behind it turns half
    // round, and keeping only part of that look leaves the bar edge-on or back to front.
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace Pelotrix
