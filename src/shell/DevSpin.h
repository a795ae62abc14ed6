#pragma once

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace Pelotrix {

// Turns its object about the local up axis.
class DevSpin : public Component {
public:
    float degreesPerSecond = 45;

protected:
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

}  // namespace Pelotrix
