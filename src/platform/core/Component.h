#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Lifecycle.h"
#include "platform/core/Object.h"
#include "platform/core/PointerEventData.h"
#include "platform/core/Routine.h"

namespace Pelotrix {

class Collider;
class GameObject;
class Scene;
class Transform;
class Engine;
namespace Detail {
class RoutineScheduler;
}

// A behaviour attached to a GameObject. The loop calls the hooks below; each one that throws
// is caught, logged with the component's type and object's name, and the game goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }

    // A disabled component gets no Start, Update or LateUpdate; toggling calls OnEnable/OnDisable
    // (once the component has been awoken).
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and OnEnable has run.
    bool isActiveAndEnabled() const { return IsActiveAndEnabled(_phase); }
    LifecyclePhase lifecyclePhase() const { return _phase; }
    // Destroy has been called on this component and the end of the frame has not yet come.
    bool destroyPending() const { return _destroyPending; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait. A component that is not active and enabled
    // cannot start routines: the routine is dropped and an error logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    // Calls `action` after `seconds` of scaled time, as a routine of this component.
    RoutineHandle Invoke(std::function<void()> action, float seconds);

    // Pointer hooks, called by the input dispatch on the object the pointer hit.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Components overriding a pointer hook return true, so dispatch stops at their object
    // instead of passing the event on to an ancestor.
    virtual bool HandlesPointerEvents() const { return false; }
    // A moving collider of this object began touching `other`. As with Update, the empty default
    // notes that it does nothing, and contacts pass the component by from then on.
    virtual void OnContactBegin(Collider& /*other*/) { _skipsContacts = true; }
    // The class keeps the empty OnContactBegin (known once it has been called): contacts pass it by.
    bool skipsContacts() const { return _skipsContacts; }

protected:
    Component() = default;

    // Once, when the object first becomes active (at creation if it is active then).
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first Update, after every object created in the same step exists.
    virtual void Start() {}
    // A component that keeps these two as they are is called once and then left out of the
    // frame's walk (they note that they do nothing). An override never calls them: a call to the
    // empty default (directly or through a base class that keeps it) leaves the override out too.
    virtual void Update() { _skipsUpdate = true; }
    virtual void LateUpdate() { _skipsLateUpdate = true; }
    // Each time it stops being active and enabled, and before OnDestroy. Routines stop here.
    virtual void OnDisable() {}
    // Once, when destroyed (only if it was awoken).
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class Detail::RoutineScheduler;

    // Moves to the phase `step` leads to; false, and nothing changes, when the table refuses it.
    bool Step(LifecycleStep step);
    bool dead() const { return _phase == LifecyclePhase::Dead; }

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's, kept so that reaching it reads nothing more
    LifecyclePhase _phase = LifecyclePhase::Created;
    bool _enabled = true;          // what the owner asked for; OnEnable waits for an active object
    bool _destroyPending = false;  // Destroy was asked for; the end of the frame carries it out
    bool _startQueued = false;     // in the scene's list of pending starts
    bool _skipsUpdate = false;     // the class keeps the empty Update
    bool _skipsLateUpdate = false;
    bool _skipsContacts = false;
    std::uint64_t _serial = 0;  // attachment order over all objects' components
    int _routineCount = 0;
};

}  // namespace Pelotrix

#include "platform/core/GameObject.h"
