/*
 * Stores convex polygons as planes over (x, z), links those that share an edge, and answers
 * nearest-point and path queries on them. AddPolygon brings each outline into one winding order,
 * which Connect, the inside tests and the left and right ends of links all rely on. A path is
 * found in two stages: A* picks a chain of linked polygons, then a funnel pulls a string through
 * the shared edges to get the corners. Polygons are referred to by their index in _polygons, so an
 * index holds only until Clear.
 */
#include "platform/navigation/NavigationMesh.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace Pelotrix {

namespace {

// Edges closer than this to one line count as one shared edge.
constexpr float JoinTolerance = 0.01f;
// Two joined polygons may differ this much in height along their shared edge.
constexpr float StepHeight = 0.5f;

float Cross2(float ax, float az, float bx, float bz) {
    return ax * bz - az * bx;
}

// Positive when c lies left of a -> b, seen from above on (x, z).
float Side(Vector3 a, Vector3 b, Vector3 c) {
    return Cross2(b.x - a.x, b.z - a.z, c.x - a.x, c.z - a.z);
}

// Height is left out, so points straight above each other count as one.
float SqrDistance2(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

// All checks throw before anything is stored, so a rejected polygon leaves the mesh unchanged.
int NavigationMesh::AddPolygon(std::vector<Vector3> vertices, int area) {
    if (vertices.size() < 3)
        throw std::invalid_argument("a walkable polygon needs at least three vertices");
    // The shoelace sum gives twice the signed area on (x, z): the unit square (0,0), (1,0), (1,1),
    // (0,1) gives 2, and the same corners in reverse give -2 and are turned round below.
    float doubledArea = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector3 p = vertices[i], q = vertices[(i + 1) % vertices.size()];
        doubledArea += Cross2(p.x, p.z, q.x, q.z);
    }
    if (std::abs(doubledArea) < 1e-6f)
        throw std::invalid_argument("a walkable polygon has no area");
    if (doubledArea < 0)
        std::reverse(vertices.begin(), vertices.end());
    size_t n = vertices.size();
    // Each corner must turn left or go straight on; the small margin lets through vertices lying
    // on a straight edge.
    for (size_t i = 0; i < n; ++i)
        if (Side(vertices[i], vertices[(i + 1) % n], vertices[(i + 2) % n]) < -1e-5f)
            throw std::invalid_argument("a walkable polygon must be convex");

    Vector3 normal;  // Newell's method: robust for any planar polygon
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = vertices[i], q = vertices[(i + 1) % n];
        normal.x += (p.y - q.y) * (p.z + q.z);
        normal.y += (p.z - q.z) * (p.x + q.x);
        normal.z += (p.x - q.x) * (p.y + q.y);
    }
    if (std::abs(normal.y) < 1e-6f * std::max(1.0f, normal.Magnitude()))
        throw std::invalid_argument("a walkable polygon cannot be vertical");

    Poly poly;
    poly.area = area;
    Vector3 p0 = vertices[0];
    // The plane is kept as y = a*x + b*z + c. A ramp rising 1 over 2 units of x has normal.x 4 and
    // normal.y -8 for a depth of 2, so a is 0.5; the sign of the normal cancels out.
    poly.a = -normal.x / normal.y;
    poly.b = -normal.z / normal.y;
    poly.c = p0.y - poly.a * p0.x - poly.b * p0.z;
    poly.min = poly.max = p0;
    // Vertices are moved onto the plane through the first one, so outline, bounds and HeightAt
    // agree even if the input was slightly bent.
    for (Vector3& v : vertices) {
        v.y = poly.a * v.x + poly.b * v.z + poly.c;
        poly.min = Vector3::Min(poly.min, v);
        poly.max = Vector3::Max(poly.max, v);
    }
    poly.vertices = std::move(vertices);
    _polygons.push_back(std::move(poly));
    int index = static_cast<int>(_polygons.size()) - 1;
    Connect(index);
    return index;
}

// The corners run in the winding AddPolygon keeps for positive sizes, and all lie at the centre's
// height, since a turn about the up axis leaves y alone.
std::vector<Vector3> NavigationMesh::Rectangle(Vector3 center, float sizeX, float sizeZ, float yawDegrees) {
    Quaternion q = Quaternion::AngleAxis(yawDegrees, Vector3::Up());
    float hx = sizeX / 2, hz = sizeZ / 2;
    return {center + q * Vector3{-hx, 0, -hz}, center + q * Vector3{hx, 0, -hz},
            center + q * Vector3{hx, 0, hz}, center + q * Vector3{-hx, 0, hz}};
}

// Links go with their polygons. Indices held elsewhere become stale; crowd agents get theirs anew
// through NavigationCrowd::SetMesh.
void NavigationMesh::Clear() {
    _polygons.clear();
}

// One entry per link, so a polygon joined along two edge pieces appears twice.
std::vector<int> NavigationMesh::Neighbours(int index) const {
    std::vector<int> out;
    for (const Link& l : _polygons.at(index).links)
        out.push_back(l.to);
    return out;
}

// Compares the newest polygon with those before it, so each pair is examined once and gets its
// links in both directions together.
void NavigationMesh::Connect(int index) {
    Poly& p = _polygons[index];
    size_t pn = p.vertices.size();
    for (int other = 0; other < index; ++other) {
        Poly& q = _polygons[other];
        if (p.min.x > q.max.x + JoinTolerance || q.min.x > p.max.x + JoinTolerance ||
            p.min.z > q.max.z + JoinTolerance || q.min.z > p.max.z + JoinTolerance)
            continue;
        size_t qn = q.vertices.size();
        for (size_t i = 0; i < pn; ++i) {
            Vector3 a = p.vertices[i], b = p.vertices[(i + 1) % pn];
            float ex = b.x - a.x, ez = b.z - a.z;
            float len2 = ex * ex + ez * ez;
            if (len2 < 1e-10f)
                continue;
            float len = std::sqrt(len2);
            for (size_t j = 0; j < qn; ++j) {
                Vector3 c = q.vertices[j], d = q.vertices[(j + 1) % qn];
                // Side divided by the edge length is the distance of c or d from the line through
                // a and b; both must lie on that line.
                if (std::abs(Side(a, b, c)) / len > JoinTolerance ||
                    std::abs(Side(a, b, d)) / len > JoinTolerance)
                    continue;
                float tc = ((c.x - a.x) * ex + (c.z - a.z) * ez) / len2;
                float td = ((d.x - a.x) * ex + (d.z - a.z) * ez) / len2;
                if (tc < td)
                    continue;  // both outlines run counter-clockwise, so a shared edge runs backwards
                // The portal is the overlap of the two edges. With a at x = 0, b at 4, c at 3 and
                // d at 1, tc is 0.75 and td 0.25, giving a portal from x = 1 to 3. Edges that
                // merely touch at a corner overlap by nothing and are not linked.
                float t0 = std::max(0.0f, td), t1 = std::min(1.0f, tc);
                if ((t1 - t0) * len <= JoinTolerance)
                    continue;
                Vector3 lo{a.x + ex * t0, 0, a.z + ez * t0}, hi{a.x + ex * t1, 0, a.z + ez * t1};
                float pyLo = HeightAt(index, lo.x, lo.z), qyLo = HeightAt(other, lo.x, lo.z);
                float pyHi = HeightAt(index, hi.x, hi.z), qyHi = HeightAt(other, hi.x, hi.z);
                // Both ends must pass, so a ramp that meets a floor at one end of the edge and
                // rises too far at the other is not joined. Heights 0 and 0.4 do join, with the
                // portal at 0.2.
                if (std::abs(pyLo - qyLo) > StepHeight || std::abs(pyHi - qyHi) > StepHeight)
                    continue;
                lo.y = (pyLo + qyLo) / 2;
                hi.y = (pyHi + qyHi) / 2;
                // Leaving p across a -> b, b's end is on the walker's left.
                p.links.push_back({other, hi, lo});
                q.links.push_back({index, lo, hi});
            }
        }
    }
}

// The plane has no borders here: a point outside the outline gets the extended height. An index
// out of range throws.
float NavigationMesh::HeightAt(int polygon, float x, float z) const {
    const Poly& p = _polygons.at(polygon);
    return p.a * x + p.b * z + p.c;
}

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined; such areas match no mask.
bool NavigationMesh::Accepts(const Poly& p, int areaMask) const {
    return p.area >= 0 && p.area < 32 && (static_cast<unsigned>(areaMask) & (1u << p.area)) != 0;
}

// Nearness is judged on (x, z) and the height then read from the plane, so a point above the
// polygon drops straight down, on a slope too.
Vector3 NavigationMesh::ClosestPoint(const Poly& p, Vector3 point) const {
    size_t n = p.vertices.size();
    bool inside = true;
    for (size_t i = 0; i < n && inside; ++i)
        if (Side(p.vertices[i], p.vertices[(i + 1) % n], point) < 0)
            inside = false;
    float x = point.x, z = point.z;
    if (!inside) {
        float best = Infinity;
        for (size_t i = 0; i < n; ++i) {
            Vector3 a = p.vertices[i], b = p.vertices[(i + 1) % n];
            float ex = b.x - a.x, ez = b.z - a.z;
            float len2 = ex * ex + ez * ez;
            // A zero-length edge has no direction, so its start point stands for it.
            float t =
                len2 > 0 ? std::clamp(((point.x - a.x) * ex + (point.z - a.z) * ez) / len2, 0.0f, 1.0f) : 0;
            Vector3 c{a.x + ex * t, 0, a.z + ez * t};
            float d = SqrDistance2(c, point);
            if (d < best) {
                best = d;
                x = c.x;
                z = c.z;
            }
        }
    }
    return {x, p.a * x + p.b * z + p.c, z};
}

std::optional<NavigationPoint> NavigationMesh::SamplePosition(Vector3 point, float maxDistance,
                                                              int areaMask) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0))
        return std::nullopt;
    std::optional<NavigationPoint> best;
    float bestDistance = maxDistance;
    for (size_t i = 0; i < _polygons.size(); ++i) {
        const Poly& p = _polygons[i];
        if (!Accepts(p, areaMask))
            continue;
        // Distance to the bounding box, per axis: for a box from x = 0 to 4, a point at 7 is 3
        // outside and one at 2 is 0. It is never more than the distance to the polygon, so a
        // polygon can be skipped on it without missing a closer point.
        Vector3 outside = Vector3::Max(Vector3::Max(p.min - point, point - p.max), Vector3::Zero());
        if (outside.Magnitude() > bestDistance)
            continue;
        Vector3 c = ClosestPoint(p, point);
        float d = Vector3::Distance(c, point);
        // A point exactly at maxDistance still counts; on a tie the polygon added first wins.
        if (d <= bestDistance && (!best || d < best->distance)) {
            best = NavigationPoint{c, static_cast<int>(i), d};
            bestDistance = d;
        }
    }
    return best;
}

// Finds the polygon above or below the point, with no limit on the height difference, or -1 if the
// point is outside every accepted outline.
int NavigationMesh::FindPolygon(Vector3 point, int areaMask) const {
    int best = -1;
    float bestDy = Infinity;
    for (size_t i = 0; i < _polygons.size(); ++i) {
        const Poly& p = _polygons[i];
        if (!Accepts(p, areaMask) || point.x < p.min.x || point.x > p.max.x || point.z < p.min.z ||
            point.z > p.max.z)
            continue;
        size_t n = p.vertices.size();
        bool inside = true;
        for (size_t k = 0; k < n && inside; ++k)
            if (Side(p.vertices[k], p.vertices[(k + 1) % n], point) < -1e-6f)
                inside = false;
        if (!inside)
            continue;
        // Where polygons overlap, as a bridge over ground, the nearest in height wins: with
        // surfaces at 0 and 3, a point at height 2 belongs to the upper one.
        float dy = std::abs(p.a * point.x + p.b * point.z + p.c - point.y);
        if (dy < bestDy) {
            bestDy = dy;
            best = static_cast<int>(i);
        }
    }
    return best;
}

NavigationMesh::Path NavigationMesh::FindPath(Vector3 from, Vector3 to, int areaMask) const {
    std::optional<NavigationPoint> start = SamplePosition(from, Infinity, areaMask);
    std::optional<NavigationPoint> end = SamplePosition(to, Infinity, areaMask);
    if (!start || !end)
        return {};
    return FindPath(*start, *end, areaMask);
}

// Bad polygon indices give an empty path. An unreachable target gives a path to the closest place
// that can be reached, with `complete` false. The mask is tested on polygons being entered, not on
// the starting one.
NavigationMesh::Path NavigationMesh::FindPath(const NavigationPoint& from, const NavigationPoint& to,
                                              int areaMask) const {
    Path path;
    int count = PolygonCount();
    if (from.polygon < 0 || from.polygon >= count || to.polygon < 0 || to.polygon >= count)
        return path;

    // A* over polygons; a polygon is reached at the midpoint of the portal it was entered by.
    struct Node {
        float g = Infinity;
        int parent = -1;
        int link = -1;  // index into the parent's links
        Vector3 position;
        bool closed = false;
    };
    std::vector<Node> nodes(count);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    nodes[from.polygon].g = 0;
    nodes[from.polygon].position = from.position;
    open.push({Vector3::Distance(from.position, to.position), from.polygon});
    int reached = -1;
    int nearest = from.polygon;
    // Remembers the visited polygon that comes closest to the target, as the fallback end if the
    // search runs dry.
    float nearestDistance =
        Vector3::Distance(ClosestPoint(_polygons[from.polygon], to.position), to.position);
    while (!open.empty()) {
        int current = open.top().second;
        open.pop();
        Node& node = nodes[current];
        // A polygon is pushed again whenever a cheaper way to it turns up, so older entries still
        // in the queue are dropped here.
        if (node.closed)
            continue;
        node.closed = true;
        if (current == to.polygon) {
            reached = current;
            break;
        }
        float d = Vector3::Distance(ClosestPoint(_polygons[current], to.position), to.position);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = current;
        }
        const std::vector<Link>& links = _polygons[current].links;
        for (size_t i = 0; i < links.size(); ++i) {
            const Link& l = links[i];
            if (nodes[l.to].closed || !Accepts(_polygons[l.to], areaMask))
                continue;
            Vector3 mid = (l.left + l.right) * 0.5f;
            float g = node.g + Vector3::Distance(node.position, mid);
            if (g < nodes[l.to].g) {
                nodes[l.to] = {g, current, static_cast<int>(i), mid, false};
                // Priority is the cost so far plus the straight line to the target, which no walk
                // can undercut.
                open.push({g + Vector3::Distance(mid, to.position), l.to});
            }
        }
    }
    Vector3 goal = to.position;
    if (reached < 0) {
        reached = nearest;
        goal = ClosestPoint(_polygons[nearest], to.position);
    }
    path.complete = reached == to.polygon;

    std::vector<int> corridor;
    // Parents lead from the end back to the start, whose parent is -1.
    for (int p = reached; p >= 0; p = nodes[p].parent)
        corridor.push_back(p);
    std::reverse(corridor.begin(), corridor.end());
    path.polygons = corridor;

    std::vector<std::pair<Vector3, Vector3>> portals;  // (left, right)
    // Start and goal become portals of zero width, so the loop below needs no special case for
    // either; the last one forces both funnel sides onto the goal.
    portals.push_back({from.position, from.position});
    for (size_t i = 1; i < corridor.size(); ++i) {
        const Link& l = _polygons[nodes[corridor[i]].parent].links[nodes[corridor[i]].link];
        portals.push_back({l.left, l.right});
    }
    portals.push_back({goal, goal});

    // String pulling through the portals (the funnel narrows until one side crosses the other).
    std::vector<Vector3>& out = path.corners;
    out.push_back(from.position);
    Vector3 apex = from.position, left = from.position, right = from.position;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    for (size_t i = 1; i < portals.size(); ++i) {
        Vector3 pl = portals[i].first, pr = portals[i].second;
        // A side moves only if that narrows the funnel. When the new right end crosses the left
        // side, the string bends round the left corner. On (x, z), from (0,0) through a portal
        // with left (2,1) and right (2,-1) to the goal (4,4), the goal lies beyond the left side,
        // so the corners are (0,0), (2,1), (4,4).
        if (Side(apex, right, pr) >= 0) {
            if (SqrDistance2(apex, right) < 1e-10f || Side(apex, left, pr) < 0) {
                right = pr;
                rightIndex = i;
            } else {
                apex = left;
                apexIndex = leftIndex;
                if (SqrDistance2(out.back(), apex) > 1e-10f)
                    out.push_back(apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                // The scan goes back to the portal of the new apex, and the loop's increment
                // resumes just after it; portals passed since then must be checked again from the
                // new apex.
                i = apexIndex;
                continue;
            }
        }
        // The mirror image for the left side, bending round the right corner.
        if (Side(apex, left, pl) <= 0) {
            if (SqrDistance2(apex, left) < 1e-10f || Side(apex, right, pl) > 0) {
                left = pl;
                leftIndex = i;
            } else {
                apex = right;
                apexIndex = rightIndex;
                if (SqrDistance2(out.back(), apex) > 1e-10f)
                    out.push_back(apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    // The path ends exactly on the goal and has at least two corners, even when start and goal
    // coincide; a last corner already at the goal is replaced, not doubled.
    if (SqrDistance2(out.back(), goal) > 1e-10f || out.size() == 1)
        out.push_back(goal);
    else
        out.back() = goal;
    return path;
}

// Sums distances in three dimensions from corner `first` on, so climbs count; with fewer than two
// corners left it is 0.
float NavigationMesh::Length(const std::vector<Vector3>& corners, size_t first) {
    float length = 0;
    for (size_t i = first + 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace Pelotrix
