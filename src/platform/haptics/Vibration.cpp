/*
 * Maps each haptic pattern to its motor timings in a switch without a default, so a value outside
 * the listed cases ends like None in the empty vector.
 */
#include "platform/haptics/Vibration.h"

namespace Pelotrix {

std::vector<int> VibrationPattern(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return {8};
        case HapticPattern::LightImpact:
            return {12};
        case HapticPattern::SoftImpact:
            return {18};
        case HapticPattern::MediumImpact:
            return {24};
        case HapticPattern::RigidImpact:
            return {30};
        case HapticPattern::HeavyImpact:
            return {40};
        case HapticPattern::Success:
            return {20, 60, 20};
        case HapticPattern::Warning:
            return {40, 80, 40};
        case HapticPattern::Failure:
            // Three pulses of 40 ms with two pauses of 60 ms, 240 ms in all.
            return {40, 60, 40, 60, 40};
        case HapticPattern::None:
            break;
    }
    return {};
}

}  // namespace Pelotrix
