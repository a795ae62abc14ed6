#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Pelotrix {

class Component;
namespace Detail {
struct RoutineState;
}

// Return type of a frame-driven coroutine. A routine does nothing until a component starts it
// (Component::StartRoutine), which runs it at once up to its first wait; the loop resumes it
// after Update of the frame its wait ends in. `co_await OtherRoutine()` runs a nested routine
// to its end. A routine stops when its component is disabled or destroyed: its frame (and any
// nested frames) is destroyed and it never runs again.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineState* state = nullptr;  // the started root this frame runs under
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if nested
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle)
                _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle)
            _handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    NestedAwaiter operator co_await() const& noexcept { return {_handle}; }
    NestedAwaiter operator co_await() const&& noexcept { return {_handle}; }

    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Identifies one started routine, for StopRoutine. Empty when the routine was not started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {

enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, UnscaledTime, Until, While };

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost suspended frame: the one to resume
    WaitKind wait = WaitKind::None;
    int yieldFrame = 0;  // frame the wait began in; a wait never ends in that frame
    double until = 0;
    const std::function<bool()>* predicate = nullptr;  // lives in the suspended frame
    bool running = false;
    bool finished = false;
};

void SuspendRoutine(Routine::Handle handle, WaitKind kind, double seconds,
                    const std::function<bool()>* predicate);

}  // namespace Detail

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        Detail::SuspendRoutine(h, Detail::WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (resumes in the first frame whose time has reached
// the end; never in the frame the wait began).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        Detail::SuspendRoutine(h, Detail::WaitKind::ScaledTime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// The same in unscaled time: unaffected by Time::SetTimeScale.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        Detail::SuspendRoutine(h, Detail::WaitKind::UnscaledTime, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; resumes when the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        Detail::SuspendRoutine(h, Detail::WaitKind::Until, 0, &predicate);
    }
    void await_resume() const noexcept {}
};

// Resumes when the predicate no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        Detail::SuspendRoutine(h, Detail::WaitKind::While, 0, &predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace Pelotrix
