#pragma once

#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Ray.h"
#include "platform/physics/PhysicsWorld.h"

namespace Pelotrix {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One collider found by a query. The pointers stay valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    // The collider's transform and object; null for an empty hit.
    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

// Queries on the running engine's colliders. Each reads the colliders' transforms first, so it
// sees every move made before it. Layers are bits of `layerMask`; triggers are found unless
// `hitTriggers` is false. Without an engine or colliders every query finds nothing.
class Physics {
public:
    static constexpr float Infinity = PhysicsWorld::Infinity;
    static constexpr int AllLayers = PhysicsWorld::AllLayers;
    static constexpr int IgnoreRaycastLayer = PhysicsWorld::IgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = PhysicsWorld::DefaultRaycastLayers;

    // The first collider the ray enters within maxDistance; a ray starting inside a collider does
    // not report that one.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    // Every collider the ray enters, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    // Every collider a box touches when swept from `center` along `direction`, those it overlaps
    // at the start included (distance 0); ordered by distance, then by the order the colliders
    // were created in.
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation = Quaternion::Identity(),
                                              float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity(),
                                             int layerMask = AllLayers, bool hitTriggers = true);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                bool hitTriggers = true);

    // Whether the two colliders overlap now, however long ago their contact began. False when
    // either cannot be found by queries (disabled, inactive, destroyed or being destroyed).
    static bool AreTouching(const Collider& a, const Collider& b);

    // Reads every collider's transform now (queries and the contact step do it themselves).
    static void SyncTransforms();
    // With true (the default) every query reads every collider's transform first, which costs a
    // few nanoseconds per collider. A batch of queries over colliders known not to move between
    // them (the board's cover checks) may call SyncTransforms once, turn this off, and turn it on
    // again after the batch. The contact step always reads the transforms.
    static inline bool autoSyncTransforms = true;
};

}  // namespace Pelotrix
