#pragma once

#include <optional>

#include "platform/math/Math.h"
#include "platform/navigation/NavigationMesh.h"

namespace Pelotrix {

struct NavMeshHit {
    Vector3 position;
    float distance = 0;  // from the sampled point
};

// Queries on the running engine's navigation mesh (assembled from the scene's surfaces).
class NavMesh {
public:
    static constexpr int AllAreas = NavigationMesh::AllAreas;

    // The walkable point nearest `point` within maxDistance, or nothing (also without surfaces).
    static std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance,
                                                    int areaMask = AllAreas);
};

}  // namespace Pelotrix
