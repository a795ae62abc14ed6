#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace Pelotrix {

class Rigidbody;
namespace Detail {
class PhysicsScene;
}

// A shape on the object's layer that physics queries find. It belongs to the running engine's
// physics world from its creation on, so every collider of a template being built is found by
// the template's own Awake code, and it counts while it is enabled on an active object. Its world
// pose (position, rotation, lossy scale of its Transform) is read again before every query and
// every contact step, so a query sees whatever was moved before it, in the same frame too.
// An object whose destroy is pending (its own or an ancestor's) is no longer found.
class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;

    // The body this collider belongs to (on its object or an ancestor), or null.
    Rigidbody* attachedRigidbody() const;

    // Enabled on an active object, not destroyed and no destroy pending: what queries may find.
    bool IsLive() const;

protected:
    Collider();

    void OnDestroy() final;

    // The shape in the object's own space: a box's centre and size, or a sphere's centre and
    // radius (in `size.x`).
    struct LocalShape {
        ColliderShape shape;
        Vector3 center;
        Vector3 size;
    };
    virtual LocalShape Local() const = 0;

private:
    friend class Detail::PhysicsScene;

    // One transform of the chain from this object up to its root, as last read.
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool destroyPending;
    };

    // The state the world's copy was last built from, besides the transform chain.
    struct State {
        LocalShape local{ColliderShape::Box, {}, {}};
        int layer = 0;
        bool trigger = false;
        bool moving = false;
        bool active = false;
    };

    // Brings the world's copy up to date; cheap when nothing changed.
    void Refresh(PhysicsWorld& world, unsigned bodyEpoch);
    bool ChainUnchanged() const;
    PhysicsCollider Build(const State& state);

    std::shared_ptr<Detail::PhysicsScene> _physics;
    int _id = 0;
    size_t _slot = 0;  // index in the scene's list of registered colliders
    std::vector<Link> _chain;
    State _state;
    bool _pending = false;
    bool _destroyed = false;
    unsigned _bodyEpoch = 0;
    Ref<Rigidbody> _body;
};

}  // namespace Pelotrix
