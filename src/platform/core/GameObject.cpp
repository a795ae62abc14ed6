/*
 * Builds an object with its Transform, attaches further components and searches the object tree by
 * type. Components sit in one owning vector with the Transform first, and switching active state
 * or waking a component is handed to the Scene. The searches walk the Transform links and apply a
 * type test supplied by the header's templates, passing over dead objects and components.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

namespace {
// Objects and components numbered in the order they come: the frame's walk goes by it.
std::uint64_t nextSerial = 0;
}  // namespace

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), _scene(&scene), _serial(++nextSerial) {
    // Wired by hand because AttachComponent copies _transform into the new component, and that
    // pointer is not set until this block ends.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_transform = transform.get();
    transform->_serial = ++nextSerial;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Last added goes first, the Transform last.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    _scene->RefreshActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._gameObject = this;
    added._transform = _transform;
    added._serial = ++nextSerial;
    _components.push_back(std::move(component));
    // Look-ups also remember misses, so without this GetComponent could keep returning null for
    // the type just added.
    ForgetLookups();
    // OnDestroy has already run here, so the newcomer goes straight to Dead without Awake. It
    // stays in the vector, which keeps the reference AddComponent returns valid for now.
    if (_dead) {
        added.Step(LifecycleStep::Release);
        added.ReleaseHandles();
        return;
    }
    if (!_constructing && _activeInHierarchy)
        _scene->ActivateComponent(added);
}

Component* GameObject::FindInTree(Matcher match, bool includeInactive) const {
    // An inactive or dead object ends the search for its whole subtree.
    if (_dead || (!includeInactive && !_activeInHierarchy))
        return nullptr;
    for (const auto& c : _components)
        if (!c->dead() && match(c.get()))
            return c.get();
    for (Transform* child : _transform->children())
        if (Component* found = child->gameObject().FindInTree(match, includeInactive))
            return found;
    return nullptr;
}

void GameObject::CollectInTree(Matcher match, bool includeInactive, std::vector<Component*>& out) const {
    if (_dead || (!includeInactive && !_activeInHierarchy))
        return;
    for (const auto& c : _components)
        if (!c->dead() && match(c.get()))
            out.push_back(c.get());
    for (Transform* child : _transform->children())
        child->gameObject().CollectInTree(match, includeInactive, out);
}

Component* GameObject::FindInAncestors(Matcher match, bool includeInactive) const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        // Unlike the downward search, a skipped object does not end the walk: an ancestor above it
        // may still be active.
        if (object._dead || (!includeInactive && !object._activeInHierarchy))
            continue;
        for (const auto& c : object._components)
            if (!c->dead() && match(c.get()))
                return c.get();
    }
    return nullptr;
}

GameObject& GameObject::Create(std::string objectName, Transform* parent) {
    return Scene::Current().CreateObject(std::move(objectName), parent);
}

GameObject* GameObject::Find(std::string_view objectName) {
    return Scene::Current().FindActiveByName(objectName, 0);
}

}  // namespace Pelotrix
