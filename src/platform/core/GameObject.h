#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Pelotrix {

// A scene object: name, tag, layer, active flag, one Transform and its components.
// The Scene owns objects (creation order is kept); objects own their components.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~GameObject() override;

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable for the hierarchy that becomes active;
    // deactivating runs OnDisable.
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    bool keepAcrossLoads() const { return _keepAcrossLoads; }
    // Destroy has been called and the end of the frame has not yet come.
    bool destroyPending() const { return _destroyPending; }

    // Outside a creation step the component gets Awake and OnEnable at once (if the object is
    // active); inside one (a template or scene being built) when the step ends.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Calls f(T&) for each component of type T in order, without building a list. Look-ups by
    // type are kept per object until a component is added or destroyed.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const;
    // This object first, then its children depth first in hierarchy order. Inactive objects
    // are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    size_t componentCount() const { return _components.size(); }
    Component& componentAt(size_t index) const { return *_components[index]; }

    // A new object in the current engine's scene (see Scene::CreateObject).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name in creation order, or null.
    static GameObject* Find(std::string_view name);

private:
    friend class Object;
    friend class Scene;
    friend class Component;
    friend class Transform;
    using Matcher = bool (*)(Component*);
    // What GetComponent found for one type, kept until a component is added or dies.
    struct Lookup {
        const void* type;
        void* first;  // the first match as that type, or null
        bool several;
    };
    template <typename T>
    static inline const char lookupKey = 0;  // one address per type
    template <typename T>
    const Lookup& LookUp() const;
    void ForgetLookups() const { _lookups.clear(); }

    GameObject(Scene& scene, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    Component* FindInTree(Matcher match, bool includeInactive) const;
    void CollectInTree(Matcher match, bool includeInactive, std::vector<Component*>& out) const;
    Component* FindInAncestors(Matcher match, bool includeInactive) const;

    Scene* _scene;
    std::uint64_t _serial = 0;  // creation order over all objects
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _constructing = false;  // created inside a creation step that has not ended
    bool _keepAcrossLoads = false;
    bool _destroyPending = false;
    bool _dying = false;  // collected by a destroy that is running its callbacks
    bool _dead = false;   // OnDestroy has run; freed at the next compaction
    bool _hasDeadComponents = false;
    mutable std::vector<Lookup> _lookups;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    AttachComponent(std::move(owned));
    return component;
}

template <typename T>
const GameObject::Lookup& GameObject::LookUp() const {
    const void* key = &lookupKey<T>;
    for (const Lookup& lookup : _lookups)
        if (lookup.type == key)
            return lookup;
    Lookup lookup{key, nullptr, false};
    for (const auto& c : _components) {
        if (c->dead())
            continue;
        if (auto* match = dynamic_cast<T*>(c.get())) {
            if (lookup.first != nullptr) {
                lookup.several = true;
                break;
            }
            lookup.first = static_cast<void*>(match);
        }
    }
    _lookups.push_back(lookup);
    return _lookups.back();
}

template <typename T>
T* GameObject::GetComponent() const {
    return static_cast<T*>(LookUp<T>().first);
}

template <typename T, typename F>
void GameObject::ForEachComponent(F&& f) const {
    // A copy: the callback may look up other types, which can grow the list of look-ups.
    const Lookup lookup = LookUp<T>();
    if (lookup.first == nullptr)
        return;
    if (!lookup.several) {
        f(*static_cast<T*>(lookup.first));
        return;
    }
    // Components the callback adds are not visited; those it destroys stay until the frame ends.
    for (size_t i = 0, count = _components.size(); i < count; ++i) {
        Component* c = _components[i].get();
        if (c->dead())
            continue;
        if (auto* match = dynamic_cast<T*>(c))
            f(*match);
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T& match) { out.push_back(&match); });
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return dynamic_cast<T*>(
        FindInTree([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive));
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInTree([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
        out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    return dynamic_cast<T*>(
        FindInAncestors([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive));
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Pelotrix

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
