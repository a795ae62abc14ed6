#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Pelotrix {

namespace Detail {
class NavigationScene;
}

// A walkable area of the scene: convex polygons in the object's own space (y up), such as an
// island, a bridge or the fight arena. The scene's one navigation mesh is assembled from every
// enabled surface; polygons whose edges meet on one line are joined there. The polygons are
// placed with the object's pose when the mesh is assembled: after moving a surface, call
// BuildNavMesh.
class NavMeshSurface : public Component {
public:
    int area = 0;  // the area bit agents' masks select

    // A polygon that cannot be walked (not convex, no area, vertical) is left out of the mesh
    // with an error in the log.
    void AddPolygon(std::vector<Vector3> vertices);
    // A flat rectangle around `center`, turned by `yawDegrees` about the object's up.
    void AddRectangle(Vector3 center, float sizeX, float sizeZ, float yawDegrees = 0);
    void ClearPolygons();
    const std::vector<std::vector<Vector3>>& polygons() const { return _polygons; }
    // Assembles the scene's mesh again at the next use.
    void BuildNavMesh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::vector<Vector3>> _polygons;
    std::shared_ptr<Detail::NavigationScene> _navigation;
};

}  // namespace Pelotrix
