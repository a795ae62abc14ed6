#pragma once

#include "platform/core/Component.h"

namespace Pelotrix {

// Turns a flat label or bar to lie in the main camera's view plane, upright on screen, whatever
// the rotation of the object it hangs on: its forward is the camera's, so its front (the side
// of local -z) faces the camera.
class CameraFacer : public Component {
protected:
    void Update() override;
};

}  // namespace Pelotrix
