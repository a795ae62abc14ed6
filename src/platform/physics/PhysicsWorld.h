#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace Pelotrix {

enum class ColliderShape { Box, Sphere };

// One collider as the world sees it: a shape already placed in world space. The component layer
// rewrites these from the transforms; the world itself never moves anything.
struct PhysicsCollider {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    Quaternion rotation;                    // box
    float radius = 0.5f;                    // sphere
    int layer = 0;                          // 0..31
    bool isTrigger = false;
    bool enabled = true;
    // A moving (kinematic) collider reports the contacts it begins; two resting colliders never do.
    bool moving = false;
    void* owner = nullptr;  // opaque back-pointer for whoever registered the collider
};

struct PhysicsHit {
    int collider = 0;  // id returned by PhysicsWorld::Add
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

struct ContactPair {
    int first = 0;  // the lower id
    int second = 0;
};

class PhysicsWorld {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Ids start at 1, grow with every Add and are never reused: they are the creation order
    // that breaks ties between equally distant hits.
    int Add(const PhysicsCollider& collider);
    // Replaces the collider's shape and settings; false when no collider has that id.
    bool Set(int id, const PhysicsCollider& collider);
    void Remove(int id);
    void Clear();
    const PhysicsCollider* Find(int id) const;
    int Count() const { return static_cast<int>(_entries.size()); }

    // First collider the ray enters within maxDistance. A ray that starts inside a collider
    // does not report that collider. Disabled colliders and layers outside the mask are skipped.
    std::optional<PhysicsHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                      int layerMask = DefaultRaycastLayers, bool hitTriggers = true) const;
    // Every collider the ray enters, nearest first.
    std::vector<PhysicsHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                       int layerMask = DefaultRaycastLayers, bool hitTriggers = true) const;

    // An oriented box swept from `center` along `direction` for `maxDistance`. Every collider
    // the box touches on the way is reported once; those it already overlaps at the start have
    // distance 0 (point: the closest point of that collider to the box centre; normal: against
    // the sweep). Ordered by distance, then by collider id.
    std::vector<PhysicsHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                       Quaternion orientation = Quaternion::Identity(),
                                       float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                       bool hitTriggers = true) const;

    // Ids of the colliders overlapping the shape, in id order.
    std::vector<int> OverlapBox(Vector3 center, Vector3 halfExtents,
                                Quaternion orientation = Quaternion::Identity(), int layerMask = AllLayers,
                                bool hitTriggers = true) const;
    std::vector<int> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                   bool hitTriggers = true) const;
    bool Overlaps(int a, int b) const;

    // Compares the overlaps involving a moving collider with those of the previous call and
    // returns the pairs that began since, each once, in id order. A pair that separates and
    // touches again begins again; removing or disabling a collider ends its contacts.
    std::vector<ContactPair> UpdateContacts();

private:
    struct Entry {
        int id;
        PhysicsCollider collider;
        // Kept with the collider so that queries need not rebuild them: a box's world axes and
        // the world bounds of the shape.
        Vector3 axis[3];
        Vector3 lo, hi;
    };

    static void Place(Entry& e);
    static bool Accepts(const PhysicsCollider& c, int layerMask, bool hitTriggers);
    Entry* FindEntry(int id);
    // Appends the (first << 32 | second) keys of every overlapping pair with a moving collider;
    // a pair may appear more than once.
    void CollectOverlaps(std::vector<std::uint64_t>& out);

    std::vector<Entry> _entries;           // ascending id
    std::vector<std::uint64_t> _contacts;  // sorted (first << 32 | second) keys of the last step
    int _nextId = 1;
    // Scratch of the contact search, kept for its capacity.
    std::vector<std::pair<std::uint64_t, int>> _gridCells;  // (cell, entry index), sorted
    std::vector<int> _gridLarge;                            // entries tested against every moving one
};

}  // namespace Pelotrix
