#pragma once

namespace Pelotrix {

class Engine;

// Frame timing of the running engine. Frame k of a manual-clock session has unscaled time
// exactly k / 60 s (derived from the frame count, never accumulated). Scaled time advances by
// unscaled time times the time scale; a new scale applies from the next frame on.
class Time {
public:
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(_unscaledTime); }
    static int frameCount() { return _frameCount; }

    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale);  // negative values become 0
    // Frames per second the play clock paces itself to; 0 or less means unpaced.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(double unscaledTime);

    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline int _frameCount = 0;
    static inline float _timeScale = 1;
    static inline int _targetFrameRate = 60;
    // Scaled time = _scaledBase + (unscaled - _unscaledBase) * scale; rebased on scale changes.
    static inline double _scaledBase = 0;
    static inline double _unscaledBase = 0;
};

}  // namespace Pelotrix
