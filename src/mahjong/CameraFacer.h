#pragma once

#include "platform/core/Component.h"

namespace Pelotrix {

// Keeps only the tilt about the world x axis of the look from the origin towards the main
// camera, reversed: flat labels and bars stay readable from a camera above the board.
class CameraFacer : public Component {
protected:
    void Update() override;
};

}  // namespace Pelotrix
