#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/HapticKind.h"

// The one door to the haptics service: plays a pattern only while the player's vibration
// setting (the integer under "vibration") is exactly 1. The setting is read on every call.
class VibrationManager : public Pelotrix::Component {
public:
    // The switch the settings button flips: 1 plays haptics, anything else keeps them off.
    static constexpr const char* kVibrationKey = "vibration";

    static inline Pelotrix::Ref<VibrationManager> instance;  // the most recently created one
    // Every cue asked of the game's haptic door, whether or not it vibrates: the action sounds
    // follow it, so each action with a haptic cue is also heard.
    static inline Pelotrix::Event<Pelotrix::HapticKind> OnCue;

    void PlayVibration(Pelotrix::HapticKind kind);

    // Announces the cue, then plays it through `instance` when the scene carries one.
    static void PlayIfPresent(Pelotrix::HapticKind kind) {
        OnCue.Raise(kind);
        if (VibrationManager* manager = instance.Get())
            manager->PlayVibration(kind);
    }

protected:
    void Awake() override { instance = this; }
};
