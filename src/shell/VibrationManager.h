#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/HapticKind.h"

// The one door to the haptics service: plays a pattern only while the player's vibration
// setting (the integer under "vibration") is exactly 1. The setting is read on every call.
class VibrationManager : public Pelotrix::Component {
public:
    static inline Pelotrix::Ref<VibrationManager> instance;  // the most recently created one

    void PlayVibration(Pelotrix::HapticKind kind);

    // Plays through `instance` when the scene carries one; silent otherwise.
    static void PlayIfPresent(Pelotrix::HapticKind kind) {
        if (VibrationManager* manager = instance.Get())
            manager->PlayVibration(kind);
    }

protected:
    void Awake() override { instance = this; }
};
