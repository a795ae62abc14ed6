/*
 * Keeps the physics world's copy of a collider in step with its component, without being told
 * about changes. Refresh() compares the current transform chain and settings with those last used
 * and returns early if they match; otherwise Build() composes a new world-space shape and records
 * the chain for the next comparison. The constructor adds an entry to the world and the destructor
 * removes it, so the id stays the same in between.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace Pelotrix {

Collider::Collider() : _physics(Detail::PhysicsScene::Current(true)) {
    if (!_physics)
        return;
    // The entry starts disabled because Local() is pure virtual here and cannot be called during
    // construction; the first Refresh() supplies the real shape.
    PhysicsCollider absent;
    absent.enabled = false;
    absent.owner = this;
    _id = _physics->world().Add(absent);
    _physics->Register(*this);
}

Collider::~Collider() {
    if (_physics && _id != 0) {
        _physics->world().Remove(_id);
        _physics->Unregister(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

// Only marks the collider, which turns it off at the next Refresh(); the world entry stays until
// the destructor.
void Collider::OnDestroy() {
    _destroyed = true;
}

bool Collider::IsLive() const {
    if (_destroyed || !enabled() || destroyPending() || !gameObject().activeInHierarchy())
        return false;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (t->gameObject().destroyPending())
            return false;
    return true;
}

// Walks from this object to the root, comparing exactly. An empty chain never matches, so the
// first Refresh() always builds.
bool Collider::ChainUnchanged() const {
    size_t i = 0;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent(), ++i) {
        if (i >= _chain.size())
            return false;
        const Link& link = _chain[i];
        bool pending = t->gameObject().destroyPending() || (i == 0 && destroyPending());
        if (link.transform != t || !(link.position == t->localPosition) ||
            !(link.rotation == t->localRotation) || !(link.scale == t->localScale) ||
            link.destroyPending != pending)
            return false;
    }
    // Catches a chain that got shorter: after unparenting from two ancestors, i ends at 1 while
    // three links are recorded.
    return i == _chain.size();
}

void Collider::Refresh(PhysicsWorld& world, unsigned bodyEpoch) {
    bool chainUnchanged = ChainUnchanged();
    // The parent search is repeated only when the chain or the epoch differs; otherwise the cached
    // body is used.
    if (!chainUnchanged || bodyEpoch != _bodyEpoch) {
        _body = GetComponentInParent<Rigidbody>();
        _bodyEpoch = bodyEpoch;
    }
    State now;
    now.local = Local();
    now.layer = gameObject().layer;
    now.trigger = isTrigger;
    Rigidbody* body = _body.Get();
    now.moving = body != nullptr && body->enabled() && body->gameObject().activeInHierarchy();
    now.active = !_destroyed && enabled() && gameObject().activeInHierarchy();
    // Layer, trigger flag and shape are plain values that can change unannounced, so each is
    // compared. Every field that Build() reads from the state must appear here, or its changes
    // would go unnoticed.
    if (chainUnchanged && now.local.shape == _state.local.shape && now.local.center == _state.local.center &&
        now.local.size == _state.local.size && now.layer == _state.layer && now.trigger == _state.trigger &&
        now.moving == _state.moving && now.active == _state.active)
        return;
    _state = now;
    world.Set(_id, Build(now));
}

PhysicsCollider Collider::Build(const State& state) {
    // Composes the chain's local poses from this object up: exact for the centre point; the scale
    // ignores the skew a rotated, non-uniformly scaled parent would add (as lossyScale does).
    Vector3 point = state.local.center;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    bool pending = false;
    _chain.clear();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        bool linkPending = t->gameObject().destroyPending() || (_chain.empty() && destroyPending());
        _chain.push_back({t, t->localPosition, t->localRotation, t->localScale, linkPending});
        pending = pending || linkPending;
        // Each step carries the point into the next parent's space: scale, rotate, then move.
        // Without rotation, a centre at x = 1 under a local scale of 2 at the origin gives 2; a
        // parent at x = 5 with scale 3 then gives 5 + 3 * 2 = 11.
        point = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, point);
        rotation = t->localRotation * rotation;
        scale = Vector3::Scale(t->localScale, scale);
    }
    _pending = pending;

    PhysicsCollider c;
    c.shape = state.local.shape;
    c.center = point;
    c.rotation = rotation.Normalized();
    if (state.local.shape == ColliderShape::Box) {
        Vector3 size = Vector3::Scale(scale, state.local.size);
        // Mirroring scales are negative, but half extents must not be.
        c.halfExtents = {std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
    } else {
        // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5
        // with scale (1, -3, 2) becomes 1.5.
        float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        c.radius = std::abs(state.local.size.x) * largest;
    }
    c.layer = state.layer;
    c.isTrigger = state.trigger;
    // A pending destroy anywhere up the chain disables the entry before the object is actually
    // gone.
    c.enabled = state.active && !pending;
    c.moving = state.moving;
    c.owner = this;
    return c;
}

}  // namespace Pelotrix
