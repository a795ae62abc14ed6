#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace Pelotrix {

class Engine;

// The live set of objects, in creation order: the current location's objects and those kept
// across loads. Owned by the Engine. Creation and destruction are queued while the loop walks
// the objects; no list is edited while it is walked.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The current engine's scene.
    static Scene& Current();

    int buildIndex() const { return _buildIndex; }
    Engine& engine() const { return _engine; }

    // A new, active object. Inside a creation step its components are awoken when the step
    // ends; outside one, AddComponent awakes each component at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Runs a template inside one creation step. Without a position the root keeps the local
    // position the template gave it, under `parent`.
    GameObject& Instantiate(const Template& templ, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& templ, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Groups creations so that Awake/OnEnable run only after all of them exist. Steps nest;
    // the outermost one's end runs the callbacks (new roots in creation order, each depth first).
    class CreationStep {
    public:
        explicit CreationStep(Scene& scene) : _scene(scene) { ++_scene._stepDepth; }
        ~CreationStep() { _scene.EndStep(); }
        CreationStep(const CreationStep&) = delete;
        CreationStep& operator=(const CreationStep&) = delete;

    private:
        Scene& _scene;
    };

    // Look-ups in creation order; objects already destroyed are never returned.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The k-th (0-based) active object with this name, in creation order.
    GameObject* FindActiveByName(std::string_view name, int k = 0) const;
    // Every object (active or not) whose name starts with the prefix, in creation order.
    std::vector<GameObject*> FindByPrefix(std::string_view prefix) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const;  // live objects, including those whose destroy is pending

    void Destroy(Object& object);
    void Destroy(Object& object, float delaySeconds);
    void DestroyImmediate(Object& object);

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void EndStep();
    // Lifecycle steps; each callback is guarded.
    void ActivateObject(GameObject& object);  // Awake (first time) then OnEnable per component
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    // Stops its routines and runs OnDisable; the caller has already left the enabled phase.
    void RunOnDisable(Component& component);
    void RefreshActive(GameObject& root);  // after activeSelf or parent changed
    void QueueStart(Component& component);

    // Frame phases, called by the Engine.
    void RunPendingStarts();
    enum class Broadcast { Update, LateUpdate };
    void RunBroadcast(Broadcast which);
    void SendFocus(bool hasFocus);
    void SendQuit();
    void ProcessDestroys();  // deferred and due timed destroys, then compaction
    void ProcessDestroysBatch();
    void DestroyTrees(const std::vector<GameObject*>& roots);  // OnDisable all, then OnDestroy all
    void DestroyComponentNow(Component& component);
    void UnloadForSceneChange();  // every tree whose root is not kept across loads
    void DestroyEverything();     // application end
    void Build(int buildIndex, const std::function<void(Scene&)>& builder);
    void Compact();
    void FreeEverythingSilently();  // no callbacks: kill and teardown

    Engine& _engine;
    int _buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> _objects;
    int _stepDepth = 0;
    std::vector<GameObject*> _stepObjects;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Object>> _pendingDestroys;
    struct TimedDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<TimedDestroy> _timedDestroys;
    // The started components the Update and LateUpdate walks visit, in the order of a walk over
    // the objects and their components (object, then component, by serial). A component leaves
    // once it has shown that it keeps both empty hooks, or when it is freed. Those started since
    // the last walk wait in _newUpdaters.
    struct Updater {
        std::uint64_t object;
        std::uint64_t component;
        Component* target;
        bool operator<(const Updater& other) const {
            return object != other.object ? object < other.object : component < other.component;
        }
    };
    void AddUpdaters();
    std::vector<Updater> _updaters;
    std::vector<Updater> _newUpdaters;
    int _walking = 0;  // > 0 while a phase walks _objects; compaction waits
    bool _needsCompaction = false;
};

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : _objects) {
        if (object->_dead || (!includeInactive && !object->activeInHierarchy()))
            continue;
        if (T* found = object->template GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& object : _objects) {
        if (object->_dead || (!includeInactive && !object->activeInHierarchy()))
            continue;
        for (T* found : object->template GetComponents<T>())
            out.push_back(found);
    }
    return out;
}

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    return Scene::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    return Scene::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Pelotrix
