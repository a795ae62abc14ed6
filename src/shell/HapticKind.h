#pragma once

#include <cstdint>

namespace Pelotrix {

// The predefined haptic patterns the game can ask for. It plays LightImpact for a tap on
// the laboratory's tap area and SoftImpact for everything else.
enum class HapticKind : int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

}  // namespace Pelotrix
