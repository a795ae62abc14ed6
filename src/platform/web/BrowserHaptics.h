#pragma once

#include "platform/haptics/Haptics.h"

namespace Pelotrix {

// Haptics in a browser: the phone's vibration motor through navigator.vibrate where the
// browser offers it, otherwise the screen cue a window shows. Records like every backend.
class BrowserHapticsBackend final : public RecordingHapticsBackend {
public:
    BrowserHapticsBackend();
    void Play(HapticPattern pattern) override;
    Vector2 ShakeOffset() const override;

    bool vibrates() const { return _vibrates; }

private:
    bool _vibrates;
    ScreenCueHapticsBackend _screenCue;
};

}  // namespace Pelotrix
