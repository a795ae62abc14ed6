#pragma once

#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace Pelotrix {

class Collider;
class Engine;

namespace Detail {

// The physics world of one running engine and the colliders registered in it. Created with the
// first collider; the engine's contact hook keeps it alive as long as the engine lives, and every
// registered collider holds it too, so none outlives the other.
class PhysicsScene {
public:
    // The current engine's physics scene; with `create`, made (and hooked) if it does not exist.
    // Null without a running engine, or when none exists and `create` is false.
    static std::shared_ptr<PhysicsScene> Current(bool create);

    PhysicsWorld& world() { return _world; }
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // A body appeared or went: colliders look theirs up again at the next sync.
    void BodiesChanged() { ++_bodyEpoch; }
    unsigned bodyEpoch() const { return _bodyEpoch; }

    // Every registered collider's world copy brought up to date with its transform.
    void Sync();
    // Begun contacts of this frame, delivered to the moving objects' components.
    void ContactStep();
    Collider* Owner(int id) const;
    // Both live and overlapping in the world as last synced.
    bool Touching(const Collider& a, const Collider& b) const;

private:
    static inline std::weak_ptr<PhysicsScene> _current;
    static inline Engine* _engine = nullptr;

    PhysicsWorld _world;
    std::vector<Collider*> _colliders;
    unsigned _bodyEpoch = 1;
};

}  // namespace Detail
}  // namespace Pelotrix
