#pragma once

#include <memory>

#include "foundation/PoolMono.h"
#include "incubation/SubstractTimeParticle.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Pelotrix::Incubator {

// The location's rising time labels, made at start under this object.
class IncubatorParticlesPool : public Component {
public:
    int poolCount = 4;
    bool autoExpand = false;
    Template spherePrefab;
    std::unique_ptr<PoolMono<SubstractTimeParticle>> pool;

    // Raises the pool's no-free-element error when every label is rising and it may not grow.
    void SpawnParticle(Transform* position);

protected:
    void Start() override;
};

}  // namespace Pelotrix::Incubator
