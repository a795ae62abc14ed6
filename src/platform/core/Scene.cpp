/*
 * Owns a scene's objects and drives their components through Awake, OnEnable, Start, Update,
 * LateUpdate, OnDisable and OnDestroy. New objects are held back while a creation step is open and
 * activated together when the outermost one ends; enabling a component queues its Start, and
 * starting it puts it on the sorted list that RunBroadcast walks. Destruction comes in two stages:
 * hooks run and objects are marked dead, then Compact unlinks and frees them. The two are tied by
 * the _walking counter: code that calls hooks raises it, and Compact does nothing until it is back
 * to zero, so raw pointers stay valid across hooks.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

namespace {
// While a phase walks the objects, memory is never freed (compaction waits for the end of frame).
struct WalkGuard {
    // Counts instead of setting a flag because walks nest: a hook run by one phase can create or
    // destroy objects and so open another. Being a scope object, it also lowers the count on early
    // returns and exceptions.
    explicit WalkGuard(int& counter) : _counter(counter) { ++_counter; }
    ~WalkGuard() { --_counter; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    int& _counter;
};

}  // namespace

Scene::Scene(Engine& engine) : _engine(engine) {}

// Runs no hooks. Call DestroyEverything first if components must get OnDisable and OnDestroy.
Scene::~Scene() {
    FreeEverythingSilently();
}

Scene& Scene::Current() {
    return Engine::Current().scene();
}

// The scene owns the object; the returned reference is a loan that ends when Compact frees it. The
// activity flag is copied from the parent before any hook can run, so an object created under an
// inactive parent gets no Awake yet.
GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    _objects.push_back(std::move(owned));
    if (parent != nullptr) {
        object._transform->_parent = parent;
        parent->_children.push_back(object._transform);
        object._activeInHierarchy = parent->gameObject()._activeInHierarchy;
    }
    // Inside a step the hooks wait for EndStep, so the caller can still add components and move
    // the object. Outside one, activation happens here, before the caller has the reference.
    if (_stepDepth > 0) {
        object._constructing = true;
        _stepObjects.push_back(&object);
    } else if (object._activeInHierarchy) {
        ActivateObject(object);
    }
    return object;
}

// The inner scope closes the creation step before the return. When this is the outermost step,
// Awake and OnEnable have therefore run by the time the caller gets the root, and they already saw
// its final parent.
GameObject& Scene::Instantiate(const Template& templ, Transform* parent) {
    if (!templ)
        throw std::invalid_argument("Instantiate: empty template");
    GameObject* root = nullptr;
    {
        CreationStep step(*this);
        root = &templ(*this);
        if (parent != nullptr)
            root->transform().SetParent(parent, false);
    }
    return *root;
}

GameObject& Scene::Instantiate(const Template& templ, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    if (!templ)
        throw std::invalid_argument("Instantiate: empty template");
    GameObject* root = nullptr;
    {
        CreationStep step(*this);
        root = &templ(*this);
        Transform& t = root->transform();
        if (parent != nullptr)
            t.SetParent(parent, false);
        // Set after the parent, so parenting cannot disturb them, and still inside the step, so
        // Awake sees the final placement.
        t.SetPosition(position);
        t.SetRotation(rotation);
    }
    return *root;
}

// Inner steps just lower the depth; the outermost one activates everything that was collected. The
// list is swapped out first because hooks may open steps of their own, which then fill and empty
// _stepObjects without touching this batch.
void Scene::EndStep() {
    if (--_stepDepth > 0 || _stepObjects.empty())
        return;
    WalkGuard walking(_walking);
    std::vector<GameObject*> created;
    created.swap(_stepObjects);

    // New roots in creation order, each walked depth first through the objects of this step.
    std::vector<GameObject*> order;
    order.reserve(created.size());
    std::vector<GameObject*> stack;
    for (GameObject* object : created) {
        Transform* parent = object->_transform->_parent;
        // An object whose parent is also new is reached through that parent. If R, X, Y, Z are
        // created in turn, with X and Y under R and Z under X, only R is taken here and the order
        // becomes R, X, Z, Y. Children are pushed in reverse so that the first child is popped
        // first.
        if (parent != nullptr && parent->gameObject()._constructing)
            continue;
        stack.push_back(object);
        while (!stack.empty()) {
            GameObject* next = stack.back();
            stack.pop_back();
            order.push_back(next);
            const auto& children = next->_transform->_children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if ((*it)->gameObject()._constructing)
                    stack.push_back(&(*it)->gameObject());
        }
    }
    // Cleared for the whole batch before the first hook runs. RefreshActive skips objects that
    // still carry the flag, so a hook that deactivates one of them would otherwise cause no
    // OnDisable.
    for (GameObject* object : created)
        object->_constructing = false;
    for (GameObject* object : order)
        if (!object->_dead && object->_activeInHierarchy)
            ActivateObject(*object);
}

// The size is read again on each turn because a hook may add components to this object, and those
// are activated in the same loop. The state is checked again too, since an earlier component's
// hook may have deactivated or destroyed the object.
void Scene::ActivateObject(GameObject& object) {
    WalkGuard walking(_walking);
    for (size_t i = 0; i < object._components.size(); ++i) {
        if (object._dead || !object._activeInHierarchy)
            return;
        ActivateComponent(*object._components[i]);
    }
}

void Scene::ActivateComponent(Component& c) {
    GameObject& object = *c._gameObject;
    // Once its destruction has begun nothing comes back to life: a hook run by the destruction
    // that re-enables it would otherwise get OnEnable, and then OnDestroy without OnDisable.
    if (c._phase >= LifecyclePhase::Destroying || object._dead || object._dying || !object._activeInHierarchy)
        return;
    // A hook may destroy this very object at once; its memory must outlive the hook's return.
    WalkGuard walking(_walking);
    // Awake does not depend on _enabled: a disabled component on an active object gets it as well.
    // Awake may change both conditions, so they are read afresh for OnEnable.
    if (c.Step(LifecycleStep::Awake))
        Detail::Guarded(c, "Awake", [&] { c.Awake(); });
    if (c._enabled && object._activeInHierarchy && c.Step(LifecycleStep::Enable)) {
        // Must follow the Enable step, because QueueStart accepts nothing but the Enabled phase.
        // Queuing before the hook keeps Start in enabling order: a component that OnEnable creates
        // is queued behind this one.
        QueueStart(c);
        Detail::Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Scene::DeactivateComponent(Component& c) {
    if (c.Step(LifecycleStep::Disable))
        RunOnDisable(c);
}

// Routines are stopped before the hook. The caller must already have moved the component to its
// new phase; DestroyComponentNow calls this directly because by then the phase is Destroying
// rather than disabled.
void Scene::RunOnDisable(Component& c) {
    WalkGuard walking(_walking);
    c.StopAllRoutines();
    Detail::Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// Keeps the rule that an object is active in the hierarchy when its own flag is set and its
// parent, if it has one, is active. The first pass settles the flags of the whole subtree and the
// second runs hooks, so a hook never sees a half-updated tree.
void Scene::RefreshActive(GameObject& root) {
    WalkGuard walking(_walking);
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        Transform* parent = object->_transform->_parent;
        bool active = object->_activeSelf && (parent == nullptr || parent->gameObject()._activeInHierarchy);
        if (active == object->_activeInHierarchy)
            continue;  // so is every descendant
        object->_activeInHierarchy = active;
        changed.push_back(object);
        const auto& children = object->_transform->_children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    // Callbacks act on the state each object has when its turn comes, so one that flips
    // activity again never gets a hook twice.
    for (GameObject* object : changed) {
        // Objects in an open creation step have their flag updated above, but their hooks are left
        // to EndStep.
        if (object->_constructing || object->_dead)
            continue;
        if (object->_activeInHierarchy) {
            ActivateObject(*object);
        } else {
            for (size_t i = 0; i < object->_components.size(); ++i)
                DeactivateComponent(*object->_components[i]);
        }
    }
}

void Scene::QueueStart(Component& c) {
    // Enabled again after Start (Disabled to Started) is not queued: Start runs once.
    if (c._phase != LifecyclePhase::Enabled || c._startQueued)
        return;
    // Stays set while an entry waits, so a component that is disabled and enabled again before its
    // Start still has one entry.
    c._startQueued = true;
    _pendingStarts.emplace_back(&c);
}

void Scene::RunPendingStarts() {
    WalkGuard walking(_walking);
    // Starts that create or enable components append here and are run in this same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        // Entries are handles, which give null once the component has been destroyed. Indexing is
        // needed because Start may append and reallocate the list.
        Component* c = _pendingStarts[i].Get();
        if (c == nullptr)
            continue;
        // Cleared before the checks, so a component passed over because it is disabled now can be
        // queued again when it is next enabled.
        c->_startQueued = false;
        if (c->_destroyPending || c->_gameObject->_destroyPending || !c->Step(LifecycleStep::Start))
            continue;
        // Goes to a side list, since _updaters may change only between walks. The next
        // RunBroadcast merges it in.
        _newUpdaters.push_back({c->_gameObject->_serial, c->_serial, c});
        Detail::Guarded(*c, "Start", [c] { c->Start(); });
    }
    _pendingStarts.clear();
}

// Keeps _updaters sorted, so the update order does not depend on when components were started. New
// entries that all sort after the last one are appended; otherwise the two sorted lists are
// merged. With keys 3 and 7 present, a new 9 is appended, while a new 5 gives 3, 5, 7.
void Scene::AddUpdaters() {
    if (_newUpdaters.empty())
        return;
    std::sort(_newUpdaters.begin(), _newUpdaters.end());
    if (_updaters.empty() || _updaters.back() < _newUpdaters.front()) {
        _updaters.insert(_updaters.end(), _newUpdaters.begin(), _newUpdaters.end());
    } else {
        std::vector<Updater> merged;
        merged.reserve(_updaters.size() + _newUpdaters.size());
        std::merge(_updaters.begin(), _updaters.end(), _newUpdaters.begin(), _newUpdaters.end(),
                   std::back_inserter(merged));
        _updaters.swap(merged);
    }
    _newUpdaters.clear();
}

void Scene::RunBroadcast(Broadcast which) {
    WalkGuard walking(_walking);
    AddUpdaters();
    // Components started during the walk wait for the next one; they have not started yet
    // anyway. Nothing is freed while the walk runs.
    const bool update = which == Broadcast::Update;
    bool idle = false;
    const size_t count = _updaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updaters[i].target;
        // Entries are raw pointers, which hold because Compact removes those of dead components
        // before it frees them.
        if (update ? c->_skipsUpdate : c->_skipsLateUpdate)
            continue;
        GameObject* object = c->_gameObject;
        if (!object->_activeInHierarchy || object->_dead || object->_destroyPending)
            continue;
        if (c->_phase != LifecyclePhase::Started || c->_destroyPending)
            continue;
        if (update)
            Detail::Guarded(*c, "Update", [c] { c->Update(); });
        else
            Detail::Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        // The flag for this walk was clear before the call, so both being set here means the call
        // itself set one. Such an entry is dropped after the loop, as erasing inside it would
        // shift the indexes. Nothing lists it again, because a component starts once.
        idle = idle || (c->_skipsUpdate && c->_skipsLateUpdate);
    }
    if (idle)
        std::erase_if(_updaters,
                      [](const Updater& u) { return u.target->_skipsUpdate && u.target->_skipsLateUpdate; });
}

void Scene::SendFocus(bool hasFocus) {
    WalkGuard walking(_walking);
    // The count is fixed up front, so objects created by a hook are not visited, while components
    // added to an object being visited are. Access is by index because creating objects may
    // reallocate _objects.
    const size_t objectCount = _objects.size();
    for (size_t i = 0; i < objectCount; ++i) {
        GameObject* object = _objects[i].get();
        if (!object->_activeInHierarchy || object->_dead)
            continue;
        for (size_t j = 0; j < object->_components.size(); ++j) {
            Component* c = object->_components[j].get();
            if (!IsAwoken(c->_phase))
                continue;
            Detail::Guarded(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
        }
    }
}

void Scene::SendQuit() {
    WalkGuard walking(_walking);
    const size_t objectCount = _objects.size();
    for (size_t i = 0; i < objectCount; ++i) {
        GameObject* object = _objects[i].get();
        if (!object->_activeInHierarchy || object->_dead)
            continue;
        for (size_t j = 0; j < object->_components.size(); ++j) {
            Component* c = object->_components[j].get();
            if (!IsAwoken(c->_phase))
                continue;
            Detail::Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
}

// Marks and queues; hooks and removal wait for ProcessDestroys. The mark takes effect at once,
// though: RunBroadcast and RunPendingStarts pass over marked targets, and a second call queues
// nothing.
void Scene::Destroy(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->_dead || go->_destroyPending)
            return;
        go->_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        // The scene code follows _transform without a null check, so an object must keep its
        // Transform for as long as it lives.
        if (c == c->_gameObject->_transform) {
            Debug::LogError("Cannot destroy the Transform of '" + c->_gameObject->name +
                            "'; destroy the object instead");
            return;
        }
        if (c->dead() || c->_destroyPending)
            return;
        c->_destroyPending = true;
    } else {
        return;
    }
    _pendingDestroys.emplace_back(&object);
}

void Scene::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The target is not marked yet, so it goes on updating until the time comes. At time 10 a
    // delay of 2 is stored as 12. The handle gives null if the object is destroyed earlier some
    // other way.
    _timedDestroys.push_back({Ref<Object>(&object), Time::timeAsDouble() + delaySeconds});
}

// The hooks have run by the time this returns. Outside a walk or creation step the memory is freed
// too, so the caller's reference must not be used afterwards.
void Scene::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyTrees({go});
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c == c->_gameObject->_transform) {
            Debug::LogError("Cannot destroy the Transform of '" + c->_gameObject->name +
                            "'; destroy the object instead");
            return;
        }
        DestroyComponentNow(*c);
    }
    Compact();
}

// Works in passes over all the trees: collect, OnDisable for everything, OnDestroy for everything,
// then release. Hooks can thus still reach other objects of the same batch, whose handles are
// given up in the last pass.
void Scene::DestroyTrees(const std::vector<GameObject*>& roots) {
    WalkGuard walking(_walking);
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack;
    for (GameObject* root : roots) {
        if (root->_dead || root->_dying)
            continue;
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            // The _dying mark keeps an object from being collected twice. With roots A and B,
            // where B is a child of A, the walk of A takes B and the later root B is skipped. It
            // also stops a hook that destroys the same tree again.
            if (object->_dead || object->_dying)
                continue;
            object->_dying = true;
            all.push_back(object);
            const auto& children = object->_transform->_children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
    for (GameObject* object : all)
        for (size_t i = 0; i < object->_components.size(); ++i)
            DeactivateComponent(*object->_components[i]);
    for (GameObject* object : all) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component* c = object->_components[i].get();
            if (!c->Step(LifecycleStep::Destroy))
                continue;
            Detail::Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    for (GameObject* object : all) {
        object->_dead = true;
        object->ForgetLookups();
        object->ReleaseHandles();
        for (auto& c : object->_components) {
            c->Step(LifecycleStep::Release);
            c->ReleaseHandles();
        }
    }
    if (!all.empty())
        _needsCompaction = true;
}

void Scene::DestroyComponentNow(Component& c) {
    // Stops recursion when OnDisable or OnDestroy destroys its own component.
    if (c._phase == LifecyclePhase::Destroying || c.dead())
        return;
    WalkGuard walking(_walking);
    // Destroying before OnDisable runs, so nothing that hook does can enable it again.
    const bool wasActive = c.isActiveAndEnabled();
    if (c.Step(LifecycleStep::BeginDestroy) && wasActive)
        RunOnDisable(c);
    if (c.Step(LifecycleStep::Destroy))
        Detail::Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.Step(LifecycleStep::Release);
    c.ReleaseHandles();
    // Tells Compact which live objects need their component list filtered.
    c._gameObject->_hasDeadComponents = true;
    c._gameObject->ForgetLookups();
    _needsCompaction = true;
}

void Scene::ProcessDestroys() {
    // The batch is a function of its own so that its WalkGuard is gone before Compact, which would
    // otherwise do nothing.
    ProcessDestroysBatch();
    Compact();
}

void Scene::ProcessDestroysBatch() {
    if (!_timedDestroys.empty()) {
        double now = Time::timeAsDouble();
        std::vector<TimedDestroy> due;
        for (auto it = _timedDestroys.begin(); it != _timedDestroys.end();) {
            // The small margin lets an entry run in a frame whose time falls just short through
            // rounding: one due at 12 is taken at 11.9999995.
            if (now + 1e-6 >= it->at) {
                due.push_back(*it);
                it = _timedDestroys.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& entry : due)
            if (Object* target = entry.target.Get())
                Destroy(*target);
    }
    // The batch's callbacks may destroy other objects at once, the roots collected here among them.
    WalkGuard walking(_walking);
    // Hooks may queue more destroys, so rounds go on until one adds nothing. Components are
    // destroyed while the batch is read and objects together afterwards, so a component goes
    // before an object queued ahead of it.
    while (!_pendingDestroys.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(_pendingDestroys);
        std::vector<GameObject*> roots;
        for (const auto& ref : batch) {
            Object* target = ref.Get();
            if (target == nullptr)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(target))
                roots.push_back(go);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyComponentNow(*c);
        }
        DestroyTrees(roots);
    }
}

// The keep flag is read on roots alone: children stay or go with their root, whatever their own
// flag says.
void Scene::UnloadForSceneChange() {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects)
        if (!object->_dead && object->_transform->_parent == nullptr && !object->_keepAcrossLoads)
            roots.push_back(object.get());
    DestroyTrees(roots);
    Compact();
}

void Scene::DestroyEverything() {
    // Callbacks may create objects while others go; a few rounds catch those.
    for (int round = 0; round < 8; ++round) {
        std::vector<GameObject*> roots = RootObjects();
        if (roots.empty())
            break;
        DestroyTrees(roots);
        Compact();
    }
    _pendingDestroys.clear();
    _timedDestroys.clear();
    _pendingStarts.clear();
}

void Scene::Build(int buildIndex, const std::function<void(Scene&)>& builder) {
    _buildIndex = buildIndex;
    // Declared outside the try, so the step closes after the catch. If the builder throws, the
    // objects it had already made stay and are activated.
    CreationStep step(*this);
    try {
        builder(*this);
    } catch (...) {
        Debug::LogError("Exception while building scene " + std::to_string(buildIndex) + ": " +
                        Detail::DescribeException(std::current_exception()));
    }
}

void Scene::Compact() {
    // Nothing is freed while a phase walks the objects or a creation step holds new ones.
    if (!_needsCompaction || _walking > 0 || _stepDepth > 0)
        return;
    // Cleared first, so destruction caused by the hooks at the end of this function can ask for
    // another pass.
    _needsCompaction = false;
    std::vector<GameObject*> orphans;
    for (const auto& object : _objects) {
        if (!object->_dead)
            continue;
        Transform* t = object->_transform;
        if (t->_parent != nullptr && !t->_parent->gameObject()._dead)
            t->DetachFromParent();
        for (Transform* child : t->_children) {
            if (child->gameObject()._dead)
                continue;
            child->_parent = nullptr;  // a live child added during destruction becomes a root
            orphans.push_back(&child->gameObject());
        }
    }
    // Dead items are moved aside and destroyed further down, when the lists are whole again and no
    // live transform links to them.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> deadComponents;
    size_t kept = 0;
    for (auto& object : _objects) {
        if (object->_dead) {
            graveyard.push_back(std::move(object));
            continue;
        }
        if (object->_hasDeadComponents) {
            auto& components = object->_components;
            size_t keptComponents = 0;
            for (auto& c : components) {
                if (c->dead())
                    deadComponents.push_back(std::move(c));
                else
                    components[keptComponents++] = std::move(c);
            }
            components.resize(keptComponents);
            object->_hasDeadComponents = false;
        }
        // Closes the gaps in place and keeps creation order: live, dead, live becomes two entries.
        // Before the first gap a pointer is moved onto itself, which unique_ptr leaves intact.
        _objects[kept++] = std::move(object);
    }
    _objects.resize(kept);
    auto freed = [](const Updater& u) { return u.target->dead() || u.target->_gameObject->_dead; };
    // Must come before the frees below, because the test reads the target component and its
    // object.
    std::erase_if(_updaters, freed);
    std::erase_if(_newUpdaters, freed);
    deadComponents.clear();
    graveyard.clear();
    // A former child is a root now, so its own flag alone decides its activity. This comes last
    // because it can run hooks, which need finished lists.
    for (GameObject* orphan : orphans)
        if (!orphan->_dead)
            RefreshActive(*orphan);
}

// Moves components straight to their released state without calling hooks. The queues are emptied
// and everything is marked dead before the first object is freed; objects then go newest first.
void Scene::FreeEverythingSilently() {
    _updaters.clear();
    _newUpdaters.clear();
    _pendingStarts.clear();
    _pendingDestroys.clear();
    _timedDestroys.clear();
    _stepObjects.clear();
    for (auto& object : _objects) {
        object->_dead = true;
        object->ForgetLookups();
        for (auto& c : object->_components)
            c->Step(LifecycleStep::Release);
    }
    while (!_objects.empty())
        _objects.pop_back();
}

// Counts matches from zero in creation order. With k = 1 the first match lowers k to 0 and the
// second is returned. Gives null for a negative k or too few matches.
GameObject* Scene::FindActiveByName(std::string_view name, int k) const {
    if (k < 0)
        return nullptr;
    for (const auto& object : _objects) {
        if (object->_dead || !object->_activeInHierarchy || object->name != name)
            continue;
        if (k-- == 0)
            return object.get();
    }
    return nullptr;
}

// Unlike FindActiveByName this includes inactive objects. An empty prefix matches every object
// that is not dead.
std::vector<GameObject*> Scene::FindByPrefix(std::string_view prefix) const {
    std::vector<GameObject*> out;
    for (const auto& object : _objects)
        if (!object->_dead && std::string_view(object->name).starts_with(prefix))
            out.push_back(object.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& object : _objects)
        if (!object->_dead && object->_transform->_parent == nullptr)
            out.push_back(object.get());
    return out;
}

// Leaves out dead objects still waiting for Compact, so the result can be smaller than the size of
// _objects.
size_t Scene::objectCount() const {
    size_t count = 0;
    for (const auto& object : _objects)
        if (!object->_dead)
            ++count;
    return count;
}

}  // namespace Pelotrix
