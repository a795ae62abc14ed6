/*
 * Looks up the nearest walkable point on the current navigation scene's mesh; no scene and no
 * accepted polygon within maxDistance both give nothing, and the polygon index is dropped.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationScene.h"

namespace Pelotrix {

std::optional<NavMeshHit> NavMesh::SamplePosition(Vector3 point, float maxDistance, int areaMask) {
    auto navigation = Detail::NavigationScene::Current(false);
    if (!navigation)
        return std::nullopt;
    std::optional<NavigationPoint> found = navigation->mesh().SamplePosition(point, maxDistance, areaMask);
    if (!found)
        return std::nullopt;
    return NavMeshHit{found->position, found->distance};
}

}  // namespace Pelotrix
