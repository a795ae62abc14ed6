#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/WallTask.h"
#include "platform/ui/Text.h"

namespace Pelotrix {

// Counts one egg's hatch time down in whole seconds on its incubator's time display.
//
// The loop takes its first second as soon as it starts, so N seconds read N-1 at once and
// reach zero after N-1 seconds of waiting. When a subtraction spends the time, Stop runs the
// completion action at once and the loop, waking from its pending wait, runs it a second time:
// the action must tolerate being called twice.
//
// The loop is a wall-clock task owned by the timer: destroying the timer (its incubator left
// the scene) cancels it, so a late step neither writes the display nor calls the action.
class Timer {
public:
    Timer(float totalTimeInSeconds, Ref<Text> text);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts the countdown. Everything before the first wait runs inside this call: with no
    // time left, the action has already run when it returns (and the timer stays running).
    // A running timer logs "Timer is already running." and keeps its first action.
    void StartAsync(std::function<void()> actionToPerform);
    // Ignored unless running; works while paused. Spending the time calls Stop.
    void SubtractTime(float secondsToSubtract);
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    // Not running any more; runs the action (if any), then shows "Hatch". A waiting loop is
    // not ended here: it finds the time spent at its next check.
    void Stop();
    void UpdateText(float remainingTime);

    float RemainingSeconds() const { return _remainingTimeInSeconds; }
    bool IsRunning() const { return _isRunning; }
    bool IsPaused() const { return _isPaused; }
    // The loop is waiting for its next step.
    bool IsLoopPending() const { return _loop.IsPending(); }

    // "hh:mm:ss" of a span rounded to the nearest millisecond, no sign, fractions of a second
    // dropped; a span of a day or more leads with its whole days ("2d 03:04:05"), so a long
    // countdown never reads as hours modulo 24.
    static std::string FormatTime(float seconds);

private:
    WallTask Countdown(std::function<void()> actionToPerform);
    void SetText(const std::string& text);

    [[maybe_unused]] float _totalTimeInSeconds;  // the span the countdown was made for
    float _remainingTimeInSeconds;
    bool _isRunning = false;
    bool _isPaused = false;
    Ref<Text> _text;
    std::function<void()> _action;
    WallTask _loop;
};

}  // namespace Pelotrix
