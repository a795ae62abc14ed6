#pragma once

#include "platform/core/Component.h"

namespace Pelotrix {

// Clips everything below its object (drawing and pointer hits) to the object's rectangle.
// Without showMaskGraphic the object's own graphic is not drawn; it still clips and is hit.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace Pelotrix
