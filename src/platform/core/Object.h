#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Pelotrix {

class GameObject;
class Scene;
class Transform;

// An object template: a builder that creates one object tree in the scene and returns its root.
using Template = std::function<GameObject&(Scene&)>;

// Base of everything that lives in a scene (objects and components). Owns the slot that weak
// handles (Ref<T>) check, so a handle reads as empty once this object is freed.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slotIndex() const { return _slot.index; }
    uint32_t slotGeneration() const { return _slot.generation; }

    // Destruction is deferred to the end of the frame: OnDisable, then OnDestroy, children too.
    // Null is ignored; destroying twice is harmless.
    static void Destroy(Object* object);
    static void Destroy(Object* object, float delaySeconds);  // after that much scaled time
    template <typename T>
    static void Destroy(const Ref<T>& ref) {
        Destroy(static_cast<Object*>(ref.Get()));
    }
    // At once, callbacks included; handles read empty from here on. Memory is freed at once
    // unless a frame phase is walking the objects, a lifecycle hook is running or a creation
    // step is open; then at the end of the frame.
    static void DestroyImmediate(Object* object);
    // Marks the root of the object's hierarchy to survive scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Runs the template inside one creation step: when this returns, every new object's
    // components have had Awake and OnEnable (if active); Start follows before their first Update.
    static GameObject& Instantiate(const Template& templ, Transform* parent = nullptr);
    static GameObject& Instantiate(const Template& templ, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);

    // Scene-wide look-ups in creation order (defined in Scene.h). Use at creation or start only.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();

private:
    friend class Scene;
    friend class GameObject;

    // Once OnDestroy has run the object counts as gone: every handle to it reads empty from here
    // on, even while its memory waits for the end of the frame.
    void ReleaseHandles();

    Detail::ObjectRegistry::Slot _slot;
    bool _handlesReleased = false;
};

template <typename T>
uint32_t Ref<T>::ObjectSlotIndex(const Object& object) {
    return object.slotIndex();
}
template <typename T>
uint32_t Ref<T>::ObjectSlotGeneration(const Object& object) {
    return object.slotGeneration();
}

}  // namespace Pelotrix
