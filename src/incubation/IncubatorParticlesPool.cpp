/*
 * Builds a pool of particles at start and sends a free one up from a given transform.
 */
#include "incubation/IncubatorParticlesPool.h"

namespace Pelotrix::Incubator {

void IncubatorParticlesPool::Start() {
    pool = std::make_unique<PoolMono<SubstractTimeParticle>>(spherePrefab, poolCount, &transform());
    pool->AutoExpand = autoExpand;
}

void IncubatorParticlesPool::SpawnParticle(Transform* position) {
    // A request that comes before Start has built the pool is dropped.
    if (!pool || position == nullptr)
        return;
    pool->GetFreeElement().MoveUp(*position);
}

}  // namespace Pelotrix::Incubator
