#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Pelotrix {

// A local date and time without a zone (what the device's clock face shows).
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// "YYYY-MM-DD HH:MM:SS" (the --now option); nothing when malformed or out of range.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);
std::string FormatLocalDateTime(LocalDateTime moment);  // "YYYY-MM-DD HH:MM:SS"

// Where the engine's time comes from: game time per frame, wall time and local time.
class Clock {
public:
    virtual ~Clock() = default;
    // Starts a frame: returns its unscaled game time, seconds since the session began.
    virtual double BeginFrame(int targetFrameRate) = 0;
    // Seconds since the Unix epoch.
    virtual double WallSeconds() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
};

// The play clock. Game time follows the steady clock, but one frame never advances it by more
// than a third of a second (a stall must not make the game jump). Paces frames to the target
// frame rate by sleeping.
class RealClock final : public Clock {
public:
    RealClock();
    double BeginFrame(int targetFrameRate) override;
    double WallSeconds() const override;
    LocalDateTime LocalNow() const override;

private:
    std::chrono::steady_clock::time_point _lastFrame;
    double _gameTime = 0;
};

// The clock of tests and scripts: frame k is at exactly k / framesPerSecond seconds, and wall
// and local time advance with it. Starts at the real wall and local time unless told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int framesPerSecond = 60);

    double BeginFrame(int targetFrameRate) override;
    double WallSeconds() const override;
    LocalDateTime LocalNow() const override;

    // Sets the local time of the present moment (and the wall time that the machine's zone
    // gives it); later frames advance from there.
    void SetNow(LocalDateTime localNow);
    void SetWallNow(double epochSeconds);
    // Wall and local time jump ahead (the device was off or the process away); game time does not.
    void SkipWallSeconds(double seconds);

    long long frames() const { return _frames; }
    int framesPerSecond() const { return _framesPerSecond; }
    double gameSeconds() const { return static_cast<double>(_frames) / _framesPerSecond; }

private:
    int _framesPerSecond;
    long long _frames = 0;
    double _wallAtZero;          // wall time at game time 0 (including skips)
    LocalDateTime _localAtZero;  // local time at game time 0 (including skips)
};

}  // namespace Pelotrix
