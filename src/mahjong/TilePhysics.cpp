/*
 * Adapts the physics box cast to the tile's query type by reducing each hit to its game object; an
 * object hit through several colliders can appear repeatedly.
 */
#include "mahjong/TilePhysics.h"

#include "platform/physics/Physics.h"

namespace Pelotrix {

std::vector<GameObject*> SweepColliders(const BoxSweep& sweep) {
    std::vector<GameObject*> hits;
    for (const RaycastHit& hit : Physics::BoxCastAll(sweep.center, sweep.halfExtents, sweep.direction,
                                                     Quaternion::Identity(), sweep.maxDistance))
        hits.push_back(hit.gameObject());
    return hits;
}

}  // namespace Pelotrix
