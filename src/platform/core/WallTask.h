#pragma once

#include <coroutine>
#include <memory>
#include <utility>

namespace Pelotrix {

namespace Detail {
struct WallTaskState {
    std::coroutine_handle<> handle;  // empty once the frame is destroyed
    bool running = true;             // the frame is executing (it starts eagerly)
    bool done = false;
    bool cancelled = false;
    bool abandoned = false;  // cancelled while running: the frame frees itself at its next stop
};
}  // namespace Detail

// A wall-clock task: a coroutine that runs at once up to its first `co_await WaitWallSeconds(s)`
// and is then resumed on the main thread, between frames, once that much wall time has passed.
// The WallTask object owns the coroutine: Cancel() or destroying it (with its owner) stops the
// task for good; a cancelled task is never resumed again. Cancelling from inside the task's own
// code lets the current step finish up to its next wait, then the task is dropped.
class [[nodiscard]] WallTask {
public:
    struct promise_type {
        std::shared_ptr<Detail::WallTaskState> state = std::make_shared<Detail::WallTaskState>();

        struct FinalAwaiter {
            bool abandoned;
            bool await_ready() const noexcept { return abandoned; }  // abandoned frames free themselves
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        WallTask get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return WallTask(state);
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept;
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    WallTask() = default;
    WallTask(WallTask&& other) noexcept = default;
    WallTask& operator=(WallTask&& other) noexcept {
        if (this != &other) {
            Cancel();
            _state = std::move(other._state);
        }
        return *this;
    }
    WallTask(const WallTask&) = delete;
    WallTask& operator=(const WallTask&) = delete;
    ~WallTask() { Cancel(); }

    void Cancel();
    bool IsDone() const { return _state && _state->done; }
    // Started, not finished and not cancelled.
    bool IsPending() const { return _state && !_state->done && !_state->cancelled; }

private:
    explicit WallTask(std::shared_ptr<Detail::WallTaskState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::WallTaskState> _state;
};

// Inside a WallTask: resume after this many wall-clock seconds (from the engine's clock).
struct WaitWallSeconds {
    explicit WaitWallSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<WallTask::promise_type> handle) const;
    void await_resume() const noexcept {}
};

}  // namespace Pelotrix
