#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace Pelotrix {

// One rung of the DNA chain; counts the bars of its slots that have finished growing.
class Connection : public Component {
public:
    int32_t count = 0;
    int32_t max = 2;

    void SetConnection() { ++count; }
};

}  // namespace Pelotrix
