/*
 * Gives each object a registry slot for weak handles and passes destruction and instantiation on
 * to the right Scene. Destroy calls find the scene through the object itself, whereas Instantiate
 * uses the current scene. The slot is given back when the object counts as gone or, at the latest,
 * in its destructor.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeName.h"

#include "platform/core/Debug.h"

namespace Pelotrix {

namespace Detail {

// Reuses the most recently freed index first, with the generation that Unregister left there.
ObjectRegistry::Slot ObjectRegistry::Register() {
    if (!_free.empty()) {
        uint32_t index = _free.back();
        _free.pop_back();
        return {index, _generations[index]};
    }
    _generations.push_back(1);
    return {static_cast<uint32_t>(_generations.size() - 1), 1};
}

// The bump is what empties old handles. If slot 5 has generation 1, freeing it makes that 2, so a
// Ref holding (5, 1) no longer matches, even after a new object gets (5, 2).
void ObjectRegistry::Unregister(uint32_t index) {
    ++_generations[index];
    _free.push_back(index);
}

// An exception_ptr can't be read directly, so it is thrown again and caught by type.
std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void LogCallbackException(const Component& component, const char* hook, std::exception_ptr error) {
    Debug::LogError("Exception in " + UnqualifiedTypeName(typeid(component)) + "." + hook + " on '" +
                    component.gameObject().name + "': " + DescribeException(error));
}

}  // namespace Detail

namespace {
// Null for an Object that is neither a GameObject nor a Component; the destroy calls then do
// nothing.
Scene* SceneOf(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object))
        return &go->scene();
    if (auto* c = dynamic_cast<Component*>(&object))
        return &c->gameObject().scene();
    return nullptr;
}
}  // namespace

Object::Object() : _slot(Detail::ObjectRegistry::Register()) {}

Object::~Object() {
    ReleaseHandles();
}

// May run before the destructor does, so the flag lets only the first call through. A second
// Unregister would put the index on the free list twice, and two live objects could share one
// slot.
void Object::ReleaseHandles() {
    if (_handlesReleased)
        return;
    _handlesReleased = true;
    Detail::ObjectRegistry::Unregister(_slot.index);
}

void Object::Destroy(Object* object) {
    if (object == nullptr)
        return;
    if (Scene* scene = SceneOf(*object))
        scene->Destroy(*object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr)
        return;
    if (Scene* scene = SceneOf(*object))
        scene->Destroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr)
        return;
    if (Scene* scene = SceneOf(*object))
        scene->DestroyImmediate(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr)
        return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object))
            go = &c->gameObject();
    }
    if (go == nullptr)
        return;
    // The flag goes on the root, so passing a child or a component keeps the whole tree.
    go->transform().root().gameObject()._keepAcrossLoads = true;
}

GameObject& Object::Instantiate(const Template& templ, Transform* parent) {
    return Scene::Current().Instantiate(templ, parent);
}

GameObject& Object::Instantiate(const Template& templ, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return Scene::Current().Instantiate(templ, position, rotation, parent);
}

}  // namespace Pelotrix
