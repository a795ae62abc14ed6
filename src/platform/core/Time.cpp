/*
 * Derives scaled time from a base point each frame, and takes both deltas as differences from the
 * previous frame.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace Pelotrix {

void Time::SetTimeScale(float scale) {
    // Rebasing keeps time continuous: halving the scale at 10 s gives 10 + 1 * 0.5 = 10.5 one
    // second later, not 5.5.
    _scaledBase = _time;
    _unscaledBase = _unscaledTime;
    _timeScale = std::max(0.0f, scale);
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _time = _unscaledTime = 0;
    _frameCount = 0;
    _timeScale = 1;
    _targetFrameRate = 60;
    _scaledBase = _unscaledBase = 0;
}

void Time::BeginFrame(double unscaledTime) {
    double previousUnscaled = _unscaledTime;
    double previousScaled = _time;
    _unscaledTime = unscaledTime;
    _time = _scaledBase + (unscaledTime - _unscaledBase) * _timeScale;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(unscaledTime - previousUnscaled);
    _deltaTime = static_cast<float>(_time - previousScaled);
}

}  // namespace Pelotrix
