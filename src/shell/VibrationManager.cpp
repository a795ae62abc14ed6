/*
 * Maps a haptic kind to the platform's pattern and plays it when the stored setting allows. The
 * setting is read first, so with vibration off no pattern is looked up.
 */
#include "shell/VibrationManager.h"

#include "platform/haptics/Haptics.h"
#include "platform/store/Prefs.h"

namespace {

Pelotrix::HapticPattern PatternOf(Pelotrix::HapticKind kind) {
    using Pelotrix::HapticKind;
    using Pelotrix::HapticPattern;
    switch (kind) {
        case HapticKind::Selection:
            return HapticPattern::Selection;
        case HapticKind::Success:
            return HapticPattern::Success;
        case HapticKind::Warning:
            return HapticPattern::Warning;
        case HapticKind::Failure:
            return HapticPattern::Failure;
        case HapticKind::LightImpact:
            return HapticPattern::LightImpact;
        case HapticKind::MediumImpact:
            return HapticPattern::MediumImpact;
        case HapticKind::HeavyImpact:
            return HapticPattern::HeavyImpact;
        case HapticKind::RigidImpact:
            return HapticPattern::RigidImpact;
        case HapticKind::SoftImpact:
            return HapticPattern::SoftImpact;
        case HapticKind::None:
            break;
    }
    // Reached by None and by values outside the enumeration. With no default case, compilers can
    // warn about a new kind left unmapped.
    return HapticPattern::None;
}

}  // namespace

void VibrationManager::PlayVibration(Pelotrix::HapticKind kind) {
    // A missing key reads as 0, so nothing plays until a 1 is stored.
    if (Pelotrix::Prefs::Get().GetInt(kVibrationKey, 0) != 1)
        return;
    Pelotrix::Haptics::Play(PatternOf(kind));
}
