#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/math/Math.h"

namespace Pelotrix {

struct NavigationPoint {
    Vector3 position;
    int polygon = -1;
    float distance = 0;  // from the queried point
};

// Walkable surface made of convex polygons. Each polygon is planar and seen from above (its
// outline on the XZ plane is convex); polygons whose edges lie on one line and overlap there are
// joined, so a narrow bridge may end anywhere along an island's wider edge.
class NavigationMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Throws std::invalid_argument for fewer than three vertices, a non-convex or degenerate
    // outline, or a vertical polygon. Returns the polygon's index.
    int AddPolygon(std::vector<Vector3> vertices, int area = 0);
    // A flat rectangle around `center`, turned by `yawDegrees` about world up.
    static std::vector<Vector3> Rectangle(Vector3 center, float sizeX, float sizeZ, float yawDegrees = 0);
    void Clear();

    int PolygonCount() const { return static_cast<int>(_polygons.size()); }
    const std::vector<Vector3>& Polygon(int index) const { return _polygons.at(index).vertices; }
    std::vector<int> Neighbours(int index) const;

    // Nearest point of the walkable surface within maxDistance of `point`, if any.
    std::optional<NavigationPoint> SamplePosition(Vector3 point, float maxDistance,
                                                  int areaMask = AllAreas) const;
    // Polygon right under or above `point` whose surface is vertically nearest, or -1.
    int FindPolygon(Vector3 point, int areaMask = AllAreas) const;
    float HeightAt(int polygon, float x, float z) const;

    // Corner points from `from` to `to` (both first moved onto the surface), the first being the
    // start and the last the end. When `to` cannot be reached the path ends at the reachable point
    // nearest to it and `complete` is false. Empty when the start is nowhere near the surface.
    struct Path {
        std::vector<Vector3> corners;
        std::vector<int> polygons;  // the corridor, start polygon first
        bool complete = false;
    };
    Path FindPath(Vector3 from, Vector3 to, int areaMask = AllAreas) const;
    Path FindPath(const NavigationPoint& from, const NavigationPoint& to, int areaMask = AllAreas) const;

    static float Length(const std::vector<Vector3>& corners, size_t first = 0);

private:
    struct Link {
        int to;
        Vector3 left, right;  // seen when walking from this polygon into `to`
    };
    struct Poly {
        std::vector<Vector3> vertices;  // counter-clockwise on (x, z)
        int area = 0;
        float a = 0, b = 0, c = 0;  // surface y = a x + b z + c
        Vector3 min, max;
        std::vector<Link> links;
    };

    bool Accepts(const Poly& p, int areaMask) const;
    Vector3 ClosestPoint(const Poly& p, Vector3 point) const;
    void Connect(int index);

    std::vector<Poly> _polygons;
};

}  // namespace Pelotrix
