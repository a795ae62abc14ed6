/*
 * Counts a hatch time down and keeps its text display in step. StartAsync launches the Countdown
 * loop, which takes a second through SubtractTime, the same path outside callers use for larger
 * cuts. SubtractTime refreshes the text and calls Stop once nothing is left. Pausing only sets a
 * flag that the loop reads at its next step.
 */
#include "incubation/Timer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Debug.h"

namespace Pelotrix {

Timer::Timer(float totalTimeInSeconds, Ref<Text> text)
    : _totalTimeInSeconds(totalTimeInSeconds),
      _remainingTimeInSeconds(totalTimeInSeconds),
      _text(std::move(text)) {}

// The remaining time is not reset here, so starting again after a stop goes on from what is left.
void Timer::StartAsync(std::function<void()> actionToPerform) {
    if (_isRunning) {
        Debug::LogWarning("Timer is already running.");
        return;
    }
    // A previous loop (stopped, but still waiting) is replaced: only one loop ever counts.
    _loop = Countdown(std::move(actionToPerform));
}

WallTask Timer::Countdown(std::function<void()> actionToPerform) {
    // Kept in a member because Stop needs it when a subtraction from outside spends the time.
    _action = std::move(actionToPerform);
    _isRunning = true;
    _isPaused = false;
    while (_remainingTimeInSeconds > 0) {
        if (_isPaused) {
            SetText("Broken");
            // Polling in short waits lets the loop notice Resume within about a tenth of a second.
            co_await WaitWallSeconds(0.1);
        } else {
            SubtractTime(1);
            co_await WaitWallSeconds(1.0);
        }
    }
    SetText("Hatch");
    if (_action)
        _action();
}

void Timer::SubtractTime(float secondsToSubtract) {
    if (!_isRunning)
        return;
    _remainingTimeInSeconds -= secondsToSubtract;
    // Must come before Stop, whose "Hatch" then replaces the zero time.
    UpdateText(_remainingTimeInSeconds);
    if (_remainingTimeInSeconds <= 0)
        Stop();
}

void Timer::Stop() {
    _isRunning = false;
    if (_action)
        _action();
    SetText("Hatch");
}

void Timer::UpdateText(float remainingTime) {
    SetText(FormatTime(remainingTime));
}

std::string Timer::FormatTime(float seconds) {
    // Rounding first absorbs float error: 59.9996 becomes 60000 ms and reads "00:01:00", not
    // "00:00:59".
    long long milliseconds = std::llround(static_cast<double>(seconds) * 1000.0);
    long long whole = std::llabs(milliseconds) / 1000;
    long long days = whole / 86400;
    long long hours = (whole / 3600) % 24;
    long long minutes = (whole / 60) % 60;
    long long secs = whole % 60;
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%lldd %02lld:%02lld:%02lld", days, hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return buffer;
}

void Timer::SetText(const std::string& text) {
    if (Text* target = _text.Get())
        target->text = text;
}

}  // namespace Pelotrix
