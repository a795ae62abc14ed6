/*
 * Ties the colliders of one engine to its physics world and tells components when contacts begin.
 * Sync walks the registered colliders to refresh their world copies, and Owner maps the ids that
 * come back from the world to colliders. ContactStep syncs, asks the world for newly begun pairs
 * and calls OnContactBegin for each side that is moving, checking before every call that both
 * colliders are still live.
 */
#include "platform/physics/PhysicsScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Pelotrix::Detail {

namespace {

// Still registered under the id the contact was found with, and not on its way out.
bool Live(const Ref<Collider>& collider, int id, const PhysicsScene& scene) {
    Collider* c = collider.Get();
    return c != nullptr && scene.Owner(id) == c && c->IsLive();
}

}  // namespace

std::shared_ptr<PhysicsScene> PhysicsScene::Current(bool create) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return nullptr;
    // The scene is cached together with the engine it was made for, so one made for another engine
    // is not returned. This reference is weak; the pointer captured by the hook below is what ties
    // the scene's life to the engine.
    std::shared_ptr<PhysicsScene> scene = _current.lock();
    if (scene && _engine == engine)
        return scene;
    if (!create)
        return nullptr;
    scene = std::make_shared<PhysicsScene>();
    _current = scene;
    _engine = engine;
    engine->AddHook(FramePhase::Contacts, [scene] { scene->ContactStep(); });
    return scene;
}

void PhysicsScene::Register(Collider& collider) {
    collider._slot = _colliders.size();
    _colliders.push_back(&collider);
}

void PhysicsScene::Unregister(Collider& collider) {
    size_t slot = collider._slot;
    if (slot >= _colliders.size() || _colliders[slot] != &collider)
        return;
    // The last collider fills the gap, so no other entries shift, but the order changes: taking B
    // from A, B, C, D leaves A, D, C, with D's slot now 1.
    _colliders[slot] = _colliders.back();
    _colliders[slot]->_slot = slot;
    _colliders.pop_back();
}

void PhysicsScene::Sync() {
    for (Collider* c : _colliders)
        c->Refresh(_world, _bodyEpoch);
}

Collider* PhysicsScene::Owner(int id) const {
    const PhysicsCollider* c = _world.Find(id);
    return c != nullptr ? static_cast<Collider*>(c->owner) : nullptr;
}

bool PhysicsScene::Touching(const Collider& a, const Collider& b) const {
    // Comparing owners makes sure that both ids belong to this world, since colliders of two
    // different worlds can carry the same id.
    return a.IsLive() && b.IsLive() && Owner(a._id) == &a && Owner(b._id) == &b &&
           _world.Overlaps(a._id, b._id);
}

void PhysicsScene::ContactStep() {
    Sync();
    std::vector<ContactPair> begun = _world.UpdateContacts();
    if (begun.empty())
        return;
    struct Side {
        Ref<Collider> collider;
        int id;
        bool moving;
    };
    // Callbacks may destroy, disable or move anything: every delivery checks both colliders again.
    auto deliver = [this](const Side& self, const Side& other) {
        if (!self.moving)
            return;
        Collider& c = *self.collider;
        std::vector<Ref<GameObject>> targets{Ref<GameObject>(c.gameObject())};
        if (Rigidbody* body = c.attachedRigidbody();
            body != nullptr && &body->gameObject() != &c.gameObject())
            targets.emplace_back(body->gameObject());
        for (const Ref<GameObject>& target : targets) {
            // The object and its component count are read afresh on each turn, because a callback
            // may remove components or destroy the object.
            for (size_t i = 0;; ++i) {
                GameObject* object = target.Get();
                if (object != nullptr && i < object->componentCount() &&
                    object->componentAt(i).skipsContacts())
                    continue;
                // Once either collider is gone this ends the whole delivery for this side, the
                // body's object included.
                if (!Live(self.collider, self.id, *this) || !Live(other.collider, other.id, *this))
                    return;
                if (object == nullptr || i >= object->componentCount())
                    break;
                Component& receiver = object->componentAt(i);
                if (!receiver.isActiveAndEnabled() || receiver.destroyPending())
                    continue;
                Collider& touched = *other.collider;
                Guarded(receiver, "OnContactBegin", [&] { receiver.OnContactBegin(touched); });
            }
        }
    };
    for (const ContactPair& pair : begun) {
        Collider* a = Owner(pair.first);
        Collider* b = Owner(pair.second);
        if (a == nullptr || b == nullptr)
            continue;
        // The moving flags are copied before the first delivery, so a callback in it cannot change
        // whether the second side is told.
        Side first{Ref<Collider>(a), pair.first, a->_state.moving};
        Side second{Ref<Collider>(b), pair.second, b->_state.moving};
        deliver(first, second);
        deliver(second, first);
    }
}

}  // namespace Pelotrix::Detail
