/*
 * Plays haptic patterns through the browser's vibration call, or as a screen cue where the browser
 * has none. The choice is made once, at construction, and each pattern is recorded either way.
 */
#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Debug.h"
#include "platform/haptics/Vibration.h"

namespace Pelotrix {

namespace {

// clang-format off
EM_JS(int, pelotrix_can_vibrate, (), {
    return (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') ? 1 : 0;
});

// The address counts bytes while HEAP32 is indexed by 4-byte ints, hence the shift by 2.
// Exceptions are swallowed, so a refused vibration goes unnoticed.
EM_JS(void, pelotrix_vibrate, (const int* steps, int count), {
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(steps >> 2) + i]);
    try { navigator.vibrate(pattern); } catch (e) {}
});
// clang-format on

}  // namespace

BrowserHapticsBackend::BrowserHapticsBackend() : _vibrates(pelotrix_can_vibrate() != 0) {}

void BrowserHapticsBackend::Play(HapticPattern pattern) {
    RecordingHapticsBackend::Play(pattern);
    if (!_vibrates) {
        _screenCue.Play(pattern);
        return;
    }
    Debug::Log("Haptic: " + std::string(HapticPatternName(pattern)));
    auto steps = VibrationPattern(pattern);
    if (!steps.empty())
        pelotrix_vibrate(steps.data(), static_cast<int>(steps.size()));
}

Vector2 BrowserHapticsBackend::ShakeOffset() const {
    return _screenCue.ShakeOffset();
}

}  // namespace Pelotrix
