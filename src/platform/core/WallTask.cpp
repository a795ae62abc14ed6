/*
 * Ends, cancels and suspends tasks through a state block shared by the coroutine frame and its
 * WallTask, whose flags decide who frees the frame.
 */
#include "platform/core/WallTask.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace Pelotrix {

WallTask::promise_type::FinalAwaiter WallTask::promise_type::final_suspend() noexcept {
    state->running = false;
    state->done = true;
    bool abandoned = state->abandoned;
    if (abandoned)
        state->handle = nullptr;  // the frame frees itself now
    // True lets the coroutine run off its end and free its frame; false keeps it suspended until
    // Cancel destroys it.
    return {abandoned};
}

void WallTask::promise_type::unhandled_exception() noexcept {
    Debug::LogError("Exception in wall task: " + Detail::DescribeException(std::current_exception()));
}

void WallTask::Cancel() {
    if (!_state)
        return;
    std::shared_ptr<Detail::WallTaskState> state = std::move(_state);
    _state.reset();
    state->cancelled = true;
    if (!state->handle)
        return;
    // A frame cannot be destroyed while its own code is executing, so it is only marked.
    if (state->running) {
        state->abandoned = true;
        return;
    }
    std::exchange(state->handle, nullptr).destroy();
}

void WaitWallSeconds::await_suspend(std::coroutine_handle<WallTask::promise_type> handle) const {
    Engine& engine = Engine::Current();  // throws into the task when no engine runs
    auto& state = handle.promise().state;
    // Cleared after Current() succeeds, because a throw there resumes the task.
    state->running = false;
    engine.wallTasks().Schedule(state, engine.clock().WallSeconds() + seconds);
}

}  // namespace Pelotrix
