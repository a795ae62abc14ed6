#pragma once

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace Pelotrix::Utils {

// Asks the platform for 60 frames per second.
class FPSMonitor : public Component {
protected:
    void Start() override { Time::SetTargetFrameRate(60); }
};

}  // namespace Pelotrix::Utils
