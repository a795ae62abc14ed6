#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace Pelotrix {

Collider::~Collider() {
    if (_physics && _id != 0) {
        _physics->world().Remove(_id);
        _physics->Unregister(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    _physics = Detail::PhysicsScene::Current(true);
    if (!_physics)
        return;
    _id = _physics->world().Add({});
    _physics->Register(*this);
    _chain.clear();  // the first refresh reads everything
    Refresh(_physics->world(), _physics->bodyEpoch());
}

void Collider::OnDisable() {
    if (_physics && _id != 0) {
        _physics->world().Remove(_id);
        _physics->Unregister(*this);
    }
    _id = 0;
    _chain.clear();
    _body.Reset();
    _physics.reset();
}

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
    return i == _chain.size();
}

void Collider::Refresh(PhysicsWorld& world, unsigned bodyEpoch) {
    bool chainUnchanged = ChainUnchanged();
    if (!chainUnchanged || bodyEpoch != _bodyEpoch) {
        _body = GetComponentInParent<Rigidbody>();
        _bodyEpoch = bodyEpoch;
    }
    Rigidbody* body = _body.Get();
    bool moving = body != nullptr && body->isActiveAndEnabled();
    LocalShape local = Local();
    bool localUnchanged =
        local.shape == _local.shape && local.center == _local.center && local.size == _local.size;
    if (chainUnchanged && localUnchanged && gameObject().layer == _layer && isTrigger == _trigger &&
        moving == _moving)
        return;
    _local = local;
    _layer = gameObject().layer;
    _trigger = isTrigger;
    _moving = moving;
    world.Set(_id, Build());
}

PhysicsCollider Collider::Build() {
    // Composes the chain's local poses from this object up: exact for the centre point; the scale
    // ignores the skew a rotated, non-uniformly scaled parent would add (as lossyScale does).
    Vector3 point = _local.center;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    bool pending = false;
    _chain.clear();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        bool linkPending = t->gameObject().destroyPending() || (_chain.empty() && destroyPending());
        _chain.push_back({t, t->localPosition, t->localRotation, t->localScale, linkPending});
        pending = pending || linkPending;
        point = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, point);
        rotation = t->localRotation * rotation;
        scale = Vector3::Scale(t->localScale, scale);
    }
    _pending = pending;

    PhysicsCollider c;
    c.shape = _local.shape;
    c.center = point;
    c.rotation = rotation.Normalized();
    if (_local.shape == ColliderShape::Box) {
        Vector3 size = Vector3::Scale(scale, _local.size);
        c.halfExtents = {std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
    } else {
        float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        c.radius = std::abs(_local.size.x) * largest;
    }
    c.layer = _layer;
    c.isTrigger = _trigger;
    c.enabled = !pending;
    c.moving = _moving;
    c.owner = this;
    return c;
}

}  // namespace Pelotrix
