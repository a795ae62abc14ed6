/*
 * Drives coroutines in two ways: component routines resumed frame by frame, and tasks resumed at a
 * wall-clock time. Starting a routine runs its first step at once; each wait then records its
 * condition in the routine's state, and the frame pass resumes those whose condition holds. Nested
 * routines share the root's state, whose current handle names the innermost frame to resume.
 * Finished routines lose their frame first and their list entry later, so a walk over the list is
 * not disturbed.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace Pelotrix {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        // The parent becomes the frame to resume; otherwise the next wake-up would resume the
        // finished child.
        if (promise.state != nullptr)
            promise.state->current = promise.continuation;
        return promise.continuation;
    }
    // A root has no parent, so control returns to whoever called resume, with the frame still
    // there for done() and its exception to be read.
    return std::noop_coroutine();
}

// Passes the parent's state down before the child runs, so a wait inside the child reaches the
// same scheduler entry. Returning the child's handle starts it directly.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    if (promise.state != nullptr)
        promise.state->current = child;
    return child;
}

// An exception in a child surfaces at the parent's await, where it can be caught; uncaught, it
// climbs on towards the root.
void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception)
        std::rethrow_exception(child.promise().exception);
}

namespace Detail {

// Stores the wait for IsDue to test later. The predicate is kept as a pointer, so the function it
// points to must outlive the wait.
void SuspendRoutine(Routine::Handle handle, WaitKind kind, double seconds,
                    const std::function<bool()>* predicate) {
    RoutineState* state = handle.promise().state;
    if (state == nullptr)
        return;  // not started by a component: stays suspended until dropped
    state->current = handle;
    state->wait = kind;
    state->yieldFrame = Time::frameCount();
    state->predicate = predicate;
    if (kind == WaitKind::ScaledTime)
        state->until = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::UnscaledTime)
        state->until = Time::unscaledTimeAsDouble() + seconds;
}

namespace {
// A wait never ends in the frame it began in. Time comparisons allow for the rounding of
// float seconds against k/60 frame times.
constexpr double kTimeSlack = 1e-6;

// A 0.5 s wait begun at time 1.0 has until = 1.5; a later frame at 1.4999995 is due, as the slack
// lifts it to 1.5000005.
bool IsDue(const RoutineState& state) {
    if (Time::frameCount() <= state.yieldFrame)
        return false;
    switch (state.wait) {
        case WaitKind::ScaledTime:
            return Time::timeAsDouble() + kTimeSlack >= state.until;
        case WaitKind::UnscaledTime:
            return Time::unscaledTimeAsDouble() + kTimeSlack >= state.until;
        case WaitKind::Until:
            return state.predicate == nullptr || (*state.predicate)();
        case WaitKind::While:
            return state.predicate == nullptr || !(*state.predicate)();
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
    }
    return true;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Runs the routine up to its first wait before returning, so it may already be over when the
// caller gets the handle. The handle carries only an id, and the entry stays listed until a later
// compaction.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto owned = std::make_unique<RoutineState>();
    RoutineState& state = *owned;
    state.id = _nextId++;
    state.owner = &owner;
    state.root = routine.Release();
    state.current = state.root;
    state.root.promise().state = &state;
    _routines.push_back(std::move(owned));
    ++owner._routineCount;
    RoutineHandle handle{state.id};
    Resume(state);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = WaitKind::None;
    state.running = true;
    // While this count is above zero, no nested pass compacts the list and frees the state being
    // used here.
    ++_walking;
    if (_sceneWalking != nullptr)
        ++*_sceneWalking;
    state.current.resume();
    if (_sceneWalking != nullptr)
        --*_sceneWalking;
    --_walking;
    state.running = false;
    // Only exceptions that reached the root are logged, and not those of a routine stopped during
    // its own step.
    if (!state.finished && state.root.done() && state.root.promise().exception)
        LogCallbackException(*state.owner, "routine", state.root.promise().exception);
    if (state.finished || state.root.done())
        Finish(state);
}

// Can be called twice for one routine. When it stops itself mid-step, the first call only sets the
// flag, since a running frame must not be destroyed; Resume calls again after it suspends.
// Clearing root makes sure the owner's count drops once.
void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    if (state.running || !state.root)
        return;  // a running frame is destroyed once it suspends
    Routine::Handle root = std::exchange(state.root, nullptr);
    --state.owner->_routineCount;
    _needsCompaction = true;
    root.destroy();  // nested frames go with it (each parent owns the Routine it awaits)
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineState& state = *_routines[i];
        if (state.id == handle.id && state.owner == &owner && !state.finished) {
            Finish(state);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    // Indexed because destroying a frame runs its locals' destructors, which could start routines
    // and grow the vector. The owner's count ends the loop early once nothing of its own is left.
    for (size_t i = 0; i < _routines.size() && owner._routineCount > 0; ++i) {
        RoutineState& state = *_routines[i];
        if (state.owner == &owner && !state.finished)
            Finish(state);
    }
}

bool RoutineScheduler::IsRunning(const Component& owner, RoutineHandle handle) const {
    for (const auto& state : _routines)
        if (state->id == handle.id && state->owner == &owner)
            return !state->finished;
    return false;
}

void RoutineScheduler::ResumeDue() {
    ++_walking;
    // Routines started during this pass have already run their first step.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *_routines[i];
        if (state.finished || state.running)
            continue;
        Component& owner = *state.owner;
        // Routines of an owner on its way out are held, not finished: their waits are not even
        // tested.
        if (owner.dead() || owner._destroyPending || owner.gameObject().destroyPending())
            continue;
        bool due = false;
        try {
            due = IsDue(state);
        } catch (...) {
            LogCallbackException(owner, "routine wait", std::current_exception());
            // A wait condition that throws ends its own routine; the others still get their turn.
            Finish(state);
            continue;
        }
        if (due)
            Resume(state);
    }
    --_walking;
    // Just the outermost pass compacts, since erasing inside a nested one would shift the indexes
    // of the loop around it.
    if (_walking == 0 && _needsCompaction)
        Compact();
}

size_t RoutineScheduler::activeCount() const {
    size_t count = 0;
    for (const auto& state : _routines)
        if (!state->finished)
            ++count;
    return count;
}

void RoutineScheduler::Compact() {
    _needsCompaction = false;
    // Tests root and not finished, because a routine stopped mid-step is finished while its frame
    // still runs.
    std::erase_if(_routines, [](const std::unique_ptr<RoutineState>& state) { return !state->root; });
}

// Owners must still exist here, as each entry with a frame lowers its owner's count.
void RoutineScheduler::Clear() {
    for (auto& state : _routines) {
        state->finished = true;
        if (!state->root)
            continue;
        Routine::Handle root = std::exchange(state->root, nullptr);
        --state->owner->_routineCount;
        root.destroy();
    }
    _routines.clear();
}

// Wall-clock tasks.

WallTaskScheduler::~WallTaskScheduler() {
    Clear();
}

void WallTaskScheduler::Schedule(std::shared_ptr<WallTaskState> state, double wakeAt) {
    // The order number settles ties, so tasks with equal wake times resume in the order they were
    // scheduled.
    _waiting.push_back({std::move(state), wakeAt, _nextOrder++});
}

// Moves due entries out before resuming them, so a task that schedules itself again waits for a
// later pass. With wake times 10, 12 and 11 at wallNow 11, 10 and 11 become due and 12 slides to
// the front. Cancelled entries leave at once, whatever their time.
void WallTaskScheduler::ResumeDue(double wallNow) {
    _due.clear();
    size_t kept = 0;
    for (auto& entry : _waiting) {
        // Slack for the rounding of epoch seconds (about 2e-7 s at today's dates).
        if (entry.state->cancelled || wallNow + 1e-4 >= entry.wakeAt)
            _due.push_back(std::move(entry));
        else
            _waiting[kept++] = std::move(entry);
    }
    _waiting.resize(kept);
    std::sort(_due.begin(), _due.end(), [](const Waiting& a, const Waiting& b) {
        return a.wakeAt != b.wakeAt ? a.wakeAt < b.wakeAt : a.order < b.order;
    });
    for (size_t i = 0; i < _due.size(); ++i) {
        // This copy keeps the state alive through the resume. Cancellation is checked again
        // because a task resumed earlier in the pass may have cancelled this one.
        std::shared_ptr<WallTaskState> state = _due[i].state;
        if (state->cancelled) {
            // Abandoned frames (cancelled while they ran) belong to nobody but this list.
            if (state->abandoned && state->handle)
                std::exchange(state->handle, nullptr).destroy();
            continue;
        }
        if (!state->handle)
            continue;
        state->running = true;
        state->handle.resume();
    }
    _due.clear();
}

// Frames not marked abandoned are left alone; they merely lose their place in the queue.
void WallTaskScheduler::Clear() {
    for (auto& entry : _waiting)
        if (entry.state->abandoned && entry.state->handle)
            std::exchange(entry.state->handle, nullptr).destroy();
    _waiting.clear();
}

}  // namespace Detail
}  // namespace Pelotrix
