/*
 * Keeps a component's lifecycle phase and enabled wish, and hands the work that follows to others:
 * enabling to the scene, routines to the current engine's scheduler. A routine count of zero lets
 * stopping, querying and destruction skip the scheduler. Where it is not zero they use TryCurrent,
 * because a component may be handled when no engine exists.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

Component::~Component() {
    // Routines of a component freed without the lifecycle (teardown, DestroyImmediate) must not
    // outlive it.
    if (_routineCount > 0) {
        if (Engine* engine = Engine::TryCurrent())
            engine->routines().StopAll(*this);
    }
}

bool Component::Step(LifecycleStep step) {
    std::optional<LifecyclePhase> next = NextLifecyclePhase(_phase, step);
    if (!next)
        return false;
    _phase = *next;
    return true;
}

// The wish is stored before the phase is looked at, so a component switched off before it has
// awoken, or while its object is under construction, stays off although the scene is not told.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!IsAwoken(_phase) || _gameObject->_constructing)
        return;
    Scene& scene = _gameObject->scene();
    if (enabled)
        scene.ActivateComponent(*this);
    else
        scene.DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine)
        return {};
    if (!isActiveAndEnabled()) {
        Debug::LogError("Routine couldn't be started because '" + _gameObject->name +
                        "' is not active and enabled");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle || _routineCount == 0)
        return;
    if (Engine* engine = Engine::TryCurrent())
        engine->routines().Stop(*this, handle);
}

void Component::StopAllRoutines() {
    if (_routineCount == 0)
        return;
    if (Engine* engine = Engine::TryCurrent())
        engine->routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    if (!handle || _routineCount == 0)
        return false;
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr && engine->routines().IsRunning(*this, handle);
}

namespace {
// Both parameters are taken by value: a coroutine keeps its parameters in its own frame, so the
// action outlives the Invoke call. If the routine is stopped during the wait, the action never
// runs.
Routine DelayedCall(std::function<void()> action, float seconds) {
    co_await WaitSeconds(seconds);
    action();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> action, float seconds) {
    return StartRoutine(DelayedCall(std::move(action), seconds));
}

}  // namespace Pelotrix
