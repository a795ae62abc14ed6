/*
 * Answers each static query by asking the current engine's physics world and turning the collider
 * ids it returns into Collider pointers. Synced fetches the scene and, while autoSyncTransforms is
 * on, brings the world's copies up to date before the world is asked. ToHits and ToColliders then
 * look up the owner of each id and keep the world's order. Without a scene, the queries return an
 * empty result and SyncTransforms does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace Pelotrix {

namespace {

// Passing false means that a query never creates a scene; the result is null until something else
// has made one. Callers hold the returned pointer for the whole query, which keeps the world alive
// while they read from it.
std::shared_ptr<Detail::PhysicsScene> Synced() {
    auto physics = Detail::PhysicsScene::Current(false);
    if (physics && Physics::autoSyncTransforms)
        physics->Sync();
    return physics;
}

std::vector<RaycastHit> ToHits(const Detail::PhysicsScene& physics, const std::vector<PhysicsHit>& found) {
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    // An id whose owner cannot be found is dropped, so the result may be shorter than what the
    // world found.
    for (const PhysicsHit& h : found)
        if (Collider* c = physics.Owner(h.collider))
            hits.push_back({c, h.point, h.normal, h.distance});
    return hits;
}

std::vector<Collider*> ToColliders(const Detail::PhysicsScene& physics, const std::vector<int>& ids) {
    std::vector<Collider*> colliders;
    colliders.reserve(ids.size());
    for (int id : ids)
        if (Collider* c = physics.Owner(id))
            colliders.push_back(c);
    return colliders;
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

// The body may sit on an ancestor, so its object can differ from gameObject().
Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           bool hitTriggers) {
    auto physics = Synced();
    if (!physics)
        return std::nullopt;
    std::optional<PhysicsHit> hit = physics->world().Raycast(ray, maxDistance, layerMask, hitTriggers);
    if (!hit)
        return std::nullopt;
    // The single hit goes through the same owner lookup as RaycastAll. An id without an owner
    // becomes "no hit", not a hit with a null collider.
    std::vector<RaycastHit> hits = ToHits(*physics, {*hit});
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    auto physics = Synced();
    if (!physics)
        return {};
    return ToHits(*physics, physics->world().RaycastAll(ray, maxDistance, layerMask, hitTriggers));
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    auto physics = Synced();
    if (!physics)
        return {};
    return ToHits(*physics, physics->world().BoxCastAll(center, halfExtents, direction, orientation,
                                                        maxDistance, layerMask, hitTriggers));
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, bool hitTriggers) {
    auto physics = Synced();
    if (!physics)
        return {};
    return ToColliders(*physics,
                       physics->world().OverlapBox(center, halfExtents, orientation, layerMask, hitTriggers));
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    auto physics = Synced();
    if (!physics)
        return {};
    return ToColliders(*physics, physics->world().OverlapSphere(center, radius, layerMask, hitTriggers));
}

bool Physics::AreTouching(const Collider& a, const Collider& b) {
    auto physics = Synced();
    return physics && physics->Touching(a, b);
}

// Does not look at autoSyncTransforms, so a batch can turn that flag off and still update the
// world's copies once by hand.
void Physics::SyncTransforms() {
    if (auto physics = Detail::PhysicsScene::Current(false))
        physics->Sync();
}

}  // namespace Pelotrix
