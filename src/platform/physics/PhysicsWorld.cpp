/*
 * Keeps colliders as world-space boxes and spheres in a list sorted by id, and answers ray, sweep
 * and overlap queries and the search for new contacts on it. Add and Set pass each entry through
 * Place, which stores the axes and bounds that the later tests rely on. Queries filter entries
 * with Accepts, and all but the rays compare bounds before the exact shape test. UpdateContacts
 * remembers the pairs of its last call, so the contacts it reports depend on being called once per
 * step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Pelotrix {

namespace {

// Shapes closer than this count as merely touching, not overlapping: tiles laid edge to edge
// must not block each other.
constexpr float Skin = 1e-5f;
constexpr float Inf = std::numeric_limits<float>::infinity();

// A box as centre, three unit axes in world space and the half size along each; axis[i] belongs to
// h[i]. The projections below are true distances only while the axes have unit length.
struct Obb {
    Vector3 c;
    Vector3 axis[3];
    Vector3 h;
};

// The rotation is normalised to keep the axes at unit length. Half extents lose their sign, so a
// mirrored box with a negative extent is the same box and never gets a negative radius in a
// projection.
Obb MakeObb(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    Quaternion q = rotation.Normalized();
    return {center,
            {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()},
            {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)}};
}

Obb ObbOf(const PhysicsCollider& c, const Vector3* axis) {
    return {c.center,
            {axis[0], axis[1], axis[2]},
            {std::abs(c.halfExtents.x), std::abs(c.halfExtents.y), std::abs(c.halfExtents.z)}};
}

struct Aabb {
    Vector3 min, max;
    // Bounds that only touch count as intersecting, so this filter errs towards letting a pair
    // through to the exact test.
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// Each world axis adds up what the three box axes contribute to it. A box with half extents 1, 1,
// 1 turned 45 degrees about Y gets 0.707 + 0.707 = 1.414 in x and z, and stays at 1 in y.
Aabb BoundsOf(const Obb& b) {
    Vector3 e;
    for (int i = 0; i < 3; ++i)
        e[i] =
            std::abs(b.axis[0][i]) * b.h.x + std::abs(b.axis[1][i]) * b.h.y + std::abs(b.axis[2][i]) * b.h.z;
    return {b.c - e, b.c + e};
}

// Clamps the point's offset along each box axis to the half extent. A point inside the box is its
// own closest point, which makes the distance below zero.
Vector3 ClosestPointOnObb(const Obb& b, Vector3 p) {
    Vector3 d = p - b.c;
    Vector3 out = b.c;
    for (int i = 0; i < 3; ++i) {
        float t = std::clamp(Vector3::Dot(d, b.axis[i]), -b.h[i], b.h[i]);
        out += b.axis[i] * t;
    }
    return out;
}

float SqrDistanceToObb(const Obb& b, Vector3 p) {
    return (ClosestPointOnObb(b, p) - p).SqrMagnitude();
}

// Half the length of the box's shadow on the direction n, which must be a unit vector.
float ProjectedRadius(const Obb& b, Vector3 n) {
    return b.h.x * std::abs(Vector3::Dot(b.axis[0], n)) + b.h.y * std::abs(Vector3::Dot(b.axis[1], n)) +
           b.h.z * std::abs(Vector3::Dot(b.axis[2], n));
}

// Separating axes of two boxes: both face sets and the edge cross products. Together they are
// the face normals of the boxes' Minkowski difference, so they decide a translational sweep exactly.
int CandidateAxes(const Obb& a, const Obb& b, Vector3 out[15]) {
    int n = 0;
    // Boxes turned alike (the board's tiles and its queries) share their three face axes, and every
    // other candidate repeats one of them.
    int parallel = 0;
    // Counts the axis pairs that point the same or the opposite way, within about 0.08 degrees. A
    // quarter turn about Y still gives 3, because x and z merely swap places.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            parallel += std::abs(Vector3::Dot(a.axis[i], b.axis[j])) > 1 - 1e-6f;
    if (parallel == 3) {
        for (int i = 0; i < 3; ++i)
            out[n++] = a.axis[i];
        return n;
    }
    for (int i = 0; i < 3; ++i)
        out[n++] = a.axis[i];
    for (int i = 0; i < 3; ++i)
        out[n++] = b.axis[i];
    // Up to nine edge directions join the six face axes, hence the 15 places in `out`. The cross
    // product of nearly parallel edges is almost zero, and scaling it to unit length would only
    // amplify rounding noise, so it is left out.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
            float m = c.SqrMagnitude();
            if (m > 1e-8f)
                out[n++] = c / std::sqrt(m);
        }
    return n;
}

// The boxes are apart as soon as one axis shows a gap. Two boxes with half extents 0.5 and centres
// 1 apart have s = 1 against 0.5 + 0.5 - 0.00001, so boxes laid edge to edge do not overlap.
bool ObbOverlap(const Obb& a, const Obb& b) {
    Vector3 axes[15];
    int n = CandidateAxes(a, b, axes);
    Vector3 d = b.c - a.c;
    for (int i = 0; i < n; ++i) {
        float s = std::abs(Vector3::Dot(d, axes[i]));
        if (s >= ProjectedRadius(a, axes[i]) + ProjectedRadius(b, axes[i]) - Skin)
            return false;
    }
    return true;
}

// The radius shrinks by Skin but not below zero, and the comparison is strict, so a sphere no
// larger than Skin overlaps nothing.
bool ObbSphereOverlap(const Obb& a, Vector3 c, float r) {
    float rr = std::max(0.0f, r - Skin);
    return SqrDistanceToObb(a, c) < rr * rr;
}

bool SphereSphereOverlap(Vector3 a, float ra, Vector3 b, float rb) {
    float r = std::max(0.0f, ra + rb - Skin);
    return (a - b).SqrMagnitude() < r * r;
}

// `a` and `b` are given with their world axes (ignored for spheres).
bool ShapesOverlap(const PhysicsCollider& a, const Vector3* axisA, const PhysicsCollider& b,
                   const Vector3* axisB) {
    bool boxA = a.shape == ColliderShape::Box, boxB = b.shape == ColliderShape::Box;
    if (boxA && boxB)
        return ObbOverlap(ObbOf(a, axisA), ObbOf(b, axisB));
    if (boxA)
        return ObbSphereOverlap(ObbOf(a, axisA), b.center, b.radius);
    // The test wants the box first, so the roles are swapped; overlap does not depend on the
    // order.
    if (boxB)
        return ObbSphereOverlap(ObbOf(b, axisB), a.center, a.radius);
    return SphereSphereOverlap(a.center, a.radius, b.center, b.radius);
}

// Cuts the ray against the three pairs of faces and keeps the span that lies inside all of them.
// For a box with half extents 1 at the origin and a ray from z = -5 along +z, the z faces give t1
// = 4 and t2 = 6, so the result is 4.
std::optional<float> RayObb(const Ray& ray, const Obb& b, Vector3& normal) {
    Vector3 d = ray.origin - b.c;
    float enter = -Inf, exit = Inf;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(d, b.axis[i]);
        float v = Vector3::Dot(ray.direction, b.axis[i]);
        // A ray parallel to these faces either misses or is not limited by them; dividing by v
        // would be meaningless.
        if (std::abs(v) < 1e-9f) {
            if (std::abs(o) > b.h[i])
                return std::nullopt;
            continue;
        }
        float t1 = (-b.h[i] - o) / v, t2 = (b.h[i] - o) / v;
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            // Moving along +axis the ray enters through the negative face, so the normal always
            // looks back against the ray.
            normal = v > 0 ? -b.axis[i] : b.axis[i];
        }
        exit = std::min(exit, t2);
        if (enter > exit)
            return std::nullopt;
    }
    if (enter < 0)
        return std::nullopt;  // behind the origin, or the origin is inside
    return enter;
}

// Solves the quadratic for a unit direction. With radius 1 and the centre 5 ahead, b = -5, cc = 24
// and disc = 1, which gives 5 - 1 = 4.
std::optional<float> RaySphere(const Ray& ray, Vector3 c, float r) {
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    float cc = m.SqrMagnitude() - r * r;
    if (cc <= 0)
        return std::nullopt;  // origin inside
    float disc = b * b - cc;
    // A negative disc means that the line passes the sphere by; a positive b means that the centre
    // lies behind the origin.
    if (disc < 0 || b > 0)
        return std::nullopt;
    return -b - std::sqrt(disc);
}

// Interval of sweep distances during which box `a` moved along `dir` overlaps box `b`.
bool SweepObbObb(const Obb& a, Vector3 dir, const Obb& b, float& enter, float& exit, Vector3& normal) {
    Vector3 axes[15];
    int n = CandidateAxes(a, b, axes);
    Vector3 d = b.c - a.c;
    enter = -Inf;
    exit = Inf;
    normal = -dir;
    for (int i = 0; i < n; ++i) {
        Vector3 axis = axes[i];
        // After a sweep of t the centres are s - v * t apart along this axis, and the boxes
        // overlap on it while that stays within r. With s = 5, v = 1 and r about 1, the span runs
        // from about 4 to 6. A negative `enter` is left to the caller and means that the overlap
        // began before the start.
        float s = Vector3::Dot(d, axis);
        float v = Vector3::Dot(dir, axis);
        float r = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - Skin;
        if (std::abs(v) < 1e-9f) {
            if (std::abs(s) >= r)
                return false;
            continue;
        }
        float t1 = (s - r) / v, t2 = (s + r) / v;
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            // At first touch b lies on one side of a along this axis; b's face looks back at a.
            normal = (s - v * t1) > 0 ? -axis : axis;
        }
        exit = std::min(exit, t2);
        // An empty or single-point span is a graze and counts as a miss, in line with the strict
        // overlap test.
        if (enter >= exit)
            return false;
    }
    return true;
}

// First sweep distance in [0, maxDistance] at which box `a` moved along `dir` touches the sphere.
// The distance from the moving box to the sphere centre is convex along the sweep, so the first
// touch is found by narrowing onto its minimum and then bisecting the descending part.
std::optional<float> SweepObbSphere(const Obb& a, Vector3 dir, float maxDistance, Vector3 c, float r) {
    float rr = std::max(0.0f, r - Skin);
    float rr2 = rr * rr;
    // Moves the sphere backwards instead of the box forwards; the distance between them is the
    // same and the box stays as it is.
    auto f = [&](float t) { return SqrDistanceToObb(a, c - dir * t); };
    if (f(0) < rr2)
        return 0.0f;
    // A sweep longer than the two shapes' reach needs no more than the span where they can meet.
    float along = Vector3::Dot(c - a.c, dir);
    // The shapes can only meet while the centres are within the box's half diagonal plus the
    // radius along the sweep. With along = 10 and reach = 2 the search covers 8 to 12, which also
    // makes an infinite maxDistance finite.
    float reach = a.h.Magnitude() + r;
    float lo = std::max(0.0f, along - reach), hi = std::min(maxDistance, along + reach);
    if (hi < lo)
        return std::nullopt;
    float a0 = lo, b0 = hi;
    // Each turn drops the third that cannot hold the minimum. The cap of 60 ends the loop where
    // floats are spaced too widely to get below 1e-6.
    for (int i = 0; i < 60 && b0 - a0 > 1e-6f; ++i) {
        float m1 = a0 + (b0 - a0) / 3, m2 = b0 - (b0 - a0) / 3;
        if (f(m1) < f(m2))
            b0 = m2;
        else
            a0 = m1;
    }
    float tMin = (a0 + b0) / 2;
    if (f(tMin) >= rr2)
        return std::nullopt;
    // Throughout the bisection, h is a distance with overlap and l one before it. Returning h
    // gives a position at which the shapes really touch.
    float l = lo, h = tMin;
    for (int i = 0; i < 60 && h - l > 1e-6f; ++i) {
        float m = (l + h) / 2;
        if (f(m) < rr2)
            h = m;
        else
            l = m;
    }
    return h;
}

// The smaller id goes into the upper half, so the pair 7, 3 and the pair 3, 7 give the same key,
// and sorting keys orders pairs by lower id, then by higher.
std::uint64_t PairKey(int a, int b) {
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

}  // namespace

// Must run after every change to the entry's collider, since queries read the stored axes and
// bounds without checking them. A sphere gets the world axes, which its tests ignore.
void PhysicsWorld::Place(Entry& e) {
    const PhysicsCollider& c = e.collider;
    if (c.shape == ColliderShape::Sphere) {
        e.axis[0] = Vector3::Right(), e.axis[1] = Vector3::Up(), e.axis[2] = Vector3::Forward();
        Vector3 r{c.radius, c.radius, c.radius};
        e.lo = c.center - r;
        e.hi = c.center + r;
        return;
    }
    Obb b = MakeObb(c.center, c.halfExtents, c.rotation);
    for (int i = 0; i < 3; ++i)
        e.axis[i] = b.axis[i];
    Aabb bounds = BoundsOf(b);
    e.lo = bounds.min;
    e.hi = bounds.max;
}

// Ids only grow, so appending keeps the list sorted by id, which the binary search in FindEntry
// needs.
int PhysicsWorld::Add(const PhysicsCollider& collider) {
    Entry e{_nextId++, collider, {}, {}, {}};
    Place(e);
    _entries.push_back(e);
    return e.id;
}

// The pointer is into the vector, so adding or removing an entry can invalidate it.
PhysicsWorld::Entry* PhysicsWorld::FindEntry(int id) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, int value) { return e.id < value; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

bool PhysicsWorld::Set(int id, const PhysicsCollider& collider) {
    Entry* e = FindEntry(id);
    if (!e)
        return false;
    e->collider = collider;
    Place(*e);
    return true;
}

// Erasing shifts the later entries down and keeps the id order; moving the last entry into the gap
// would break FindEntry. An unknown id is ignored.
void PhysicsWorld::Remove(int id) {
    if (Entry* e = FindEntry(id))
        _entries.erase(_entries.begin() + (e - _entries.data()));
}

// The remembered contacts go too, but the id counter runs on, so an id from before does not come
// to mean a new collider.
void PhysicsWorld::Clear() {
    _entries.clear();
    _contacts.clear();
}

const PhysicsCollider* PhysicsWorld::Find(int id) const {
    Entry* e = const_cast<PhysicsWorld*>(this)->FindEntry(id);
    return e ? &e->collider : nullptr;
}

// The layer range is checked before the shift, because shifting by a negative count or by 32 and
// more is undefined. Layer 5, for example, needs bit value 32 in the mask.
bool PhysicsWorld::Accepts(const PhysicsCollider& c, int layerMask, bool hitTriggers) {
    if (!c.enabled || c.layer < 0 || c.layer > 31)
        return false;
    if ((static_cast<unsigned>(layerMask) & (1u << c.layer)) == 0)
        return false;
    return hitTriggers || !c.isTrigger;
}

std::vector<PhysicsHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) const {
    std::vector<PhysicsHit> hits;
    // The distance formulas need a unit direction; a zero or clearly too short one finds nothing.
    if (ray.direction.SqrMagnitude() < 0.5f)
        return hits;
    for (const Entry& e : _entries) {
        const PhysicsCollider& c = e.collider;
        if (!Accepts(c, layerMask, hitTriggers))
            continue;
        Vector3 normal;
        std::optional<float> t;
        if (c.shape == ColliderShape::Box) {
            t = RayObb(ray, ObbOf(c, e.axis), normal);
        } else {
            t = RaySphere(ray, c.center, c.radius);
            if (t)
                normal = (ray.GetPoint(*t) - c.center).Normalized();
        }
        if (t && *t <= maxDistance)
            hits.push_back({e.id, *t, ray.GetPoint(*t), normal});
    }
    // Equal distances fall back to the lower id, which is the collider added first. std::sort does
    // not keep the order of equal elements, so without this ties could come out either way.
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                bool hitTriggers) const {
    std::vector<PhysicsHit> hits = RaycastAll(ray, maxDistance, layerMask, hitTriggers);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<PhysicsHit> PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                 Quaternion orientation, float maxDistance, int layerMask,
                                                 bool hitTriggers) const {
    std::vector<PhysicsHit> hits;
    Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() < 0.5f)
        return hits;
    // Written as a negation so that NaN is caught along with negative values; both leave only the
    // start position to test.
    if (!(maxDistance >= 0))
        maxDistance = 0;
    Obb cast = MakeObb(center, halfExtents, orientation);
    // Bounds of the whole sweep; an infinite sweep keeps the start bounds on its trailing side only.
    Aabb start = BoundsOf(cast);
    Aabb sweep = start;
    // Only the side facing the movement grows. An axis with dir 0 uses neither branch, which
    // matters because 0 times an infinite distance is NaN.
    for (int i = 0; i < 3; ++i) {
        float move = dir[i] * maxDistance;
        if (dir[i] > 0)
            sweep.max[i] = std::isinf(maxDistance) ? Inf : start.max[i] + move;
        if (dir[i] < 0)
            sweep.min[i] = std::isinf(maxDistance) ? -Inf : start.min[i] + move;
    }
    for (const Entry& e : _entries) {
        const PhysicsCollider& c = e.collider;
        if (!Accepts(c, layerMask, hitTriggers) || !sweep.Intersects({e.lo, e.hi}))
            continue;
        // The normal against the sweep stands for hits at distance 0, where there is no first
        // touched face to take it from.
        PhysicsHit hit{e.id, 0, {}, -dir};
        if (c.shape == ColliderShape::Box) {
            Obb other = ObbOf(c, e.axis);
            float enter, exit;
            Vector3 normal;
            if (!SweepObbObb(cast, dir, other, enter, exit, normal))
                continue;
            // A span that ended before the start lies behind the box, and one that begins past
            // maxDistance is out of reach.
            if (exit < 0 || enter > maxDistance)
                continue;
            // With enter = -0.5 and exit = 1.5 the box starts in overlap, so the distance becomes
            // 0 and the default normal stays.
            hit.distance = std::max(0.0f, enter);
            if (enter > 0)
                hit.normal = normal;
            hit.point = ClosestPointOnObb(other, center + dir * hit.distance);
        } else {
            std::optional<float> t = SweepObbSphere(cast, dir, maxDistance, c.center, c.radius);
            if (!t)
                continue;
            hit.distance = *t;
            if (hit.distance > 0) {
                Obb moved = cast;
                moved.c = center + dir * hit.distance;
                // The sphere's normal points from its centre to the nearest point of the moved
                // box. If that point is the centre itself there is no direction to take, and the
                // default normal stays.
                Vector3 toward = ClosestPointOnObb(moved, c.center) - c.center;
                if (toward.SqrMagnitude() > 1e-12f)
                    hit.normal = toward.Normalized();
                hit.point = c.center + hit.normal * c.radius;
            } else {
                Vector3 d = center - c.center;
                float m = d.Magnitude();
                // Takes the point on the sphere facing the cast's centre, or that centre itself
                // when it lies within the sphere.
                hit.point = m > c.radius ? c.center + d / m * c.radius : center;
            }
        }
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

std::vector<int> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                          int layerMask, bool hitTriggers) const {
    // The probe is an entry that never joins the list; passing it through Place gives it the same
    // axes and bounds as stored ones. The ids come out in ascending order.
    Entry probe{0, {}, {}, {}, {}};
    probe.collider.shape = ColliderShape::Box;
    probe.collider.center = center;
    probe.collider.halfExtents = halfExtents;
    probe.collider.rotation = orientation;
    Place(probe);
    std::vector<int> ids;
    for (const Entry& e : _entries)
        if (Accepts(e.collider, layerMask, hitTriggers) &&
            Aabb{probe.lo, probe.hi}.Intersects({e.lo, e.hi}) &&
            ShapesOverlap(probe.collider, probe.axis, e.collider, e.axis))
            ids.push_back(e.id);
    return ids;
}

std::vector<int> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                             bool hitTriggers) const {
    Entry probe{0, {}, {}, {}, {}};
    probe.collider.shape = ColliderShape::Sphere;
    probe.collider.center = center;
    probe.collider.radius = radius;
    Place(probe);
    std::vector<int> ids;
    for (const Entry& e : _entries)
        if (Accepts(e.collider, layerMask, hitTriggers) &&
            Aabb{probe.lo, probe.hi}.Intersects({e.lo, e.hi}) &&
            ShapesOverlap(probe.collider, probe.axis, e.collider, e.axis))
            ids.push_back(e.id);
    return ids;
}

// Looks at the shapes alone, as last placed: enabled, layer and trigger flags play no part. An
// unknown id, or the same id twice, gives false.
bool PhysicsWorld::Overlaps(int a, int b) const {
    Entry* ea = const_cast<PhysicsWorld*>(this)->FindEntry(a);
    Entry* eb = const_cast<PhysicsWorld*>(this)->FindEntry(b);
    return ea && eb && a != b && ShapesOverlap(ea->collider, ea->axis, eb->collider, eb->axis);
}

// Appends a key for each overlapping pair with at least one moving collider. A pair that shares
// several cells can be appended more than once, and UpdateContacts removes the repeats.
void PhysicsWorld::CollectOverlaps(std::vector<std::uint64_t>& out) {
    // A uniform grid on the ground plane, as cell-sorted (cell, entry) pairs: each moving collider
    // is tested only against what shares a cell with it. The cell is the largest moving
    // collider's footprint, so a moving collider covers at most 2x2 cells; colliders much larger
    // than a cell (floors, walls) or with bounds the grid cannot index are tested against every
    // moving collider instead.
    float cell = 0;
    for (const Entry& e : _entries)
        if (e.collider.enabled && e.collider.moving)
            cell = std::max({cell, e.hi.x - e.lo.x, e.hi.z - e.lo.z});
    // With nothing moving, or a zero or infinite footprint, any positive size will do; it keeps
    // the divisions by cell valid.
    if (!(cell > 0) || !std::isfinite(cell))
        cell = 1;
    constexpr float MaxCellsAcross = 4;
    constexpr float MaxIndex = 1e8f;
    auto cellOf = [cell](float v) { return static_cast<std::int64_t>(std::floor(v / cell)); };
    // Packs x into the upper and z into the lower 32 bits. The mask stops a negative z from
    // spilling into x, and MaxIndex keeps both within 32 bits, so different cells get different
    // keys.
    auto key = [](std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
    };
    // A width of up to 4 cells can straddle 5 columns, so one entry adds at most 25 cells to the
    // grid.
    auto indexable = [&](const Entry& e) {
        return std::isfinite(e.lo.x) && std::isfinite(e.lo.z) && std::isfinite(e.hi.x) &&
               std::isfinite(e.hi.z) && std::abs(e.lo.x / cell) < MaxIndex &&
               std::abs(e.hi.x / cell) < MaxIndex && std::abs(e.lo.z / cell) < MaxIndex &&
               std::abs(e.hi.z / cell) < MaxIndex && e.hi.x - e.lo.x <= MaxCellsAcross * cell &&
               e.hi.z - e.lo.z <= MaxCellsAcross * cell;
    };

    _gridCells.clear();
    _gridLarge.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.collider.enabled)
            continue;
        if (!indexable(e)) {
            _gridLarge.push_back(static_cast<int>(i));
            continue;
        }
        for (std::int64_t x = cellOf(e.lo.x); x <= cellOf(e.hi.x); ++x)
            for (std::int64_t z = cellOf(e.lo.z); z <= cellOf(e.hi.z); ++z)
                _gridCells.push_back({key(x, z), static_cast<int>(i)});
    }
    std::sort(_gridCells.begin(), _gridCells.end());

    // Movers at 2 and 5 are tested once, as (2, 5), while a still collider at 1 is tested from
    // mover 5 although its index is lower.
    auto test = [&](size_t i, size_t j) {
        const Entry& ea = _entries[i];
        const Entry& eb = _entries[j];
        if (i == j || (eb.collider.moving && j < i))
            return;  // a pair of two moving colliders is tested from its lower index
        if (Aabb{ea.lo, ea.hi}.Intersects({eb.lo, eb.hi}) &&
            ShapesOverlap(ea.collider, ea.axis, eb.collider, eb.axis))
            out.push_back(PairKey(ea.id, eb.id));
    };
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& ea = _entries[i];
        if (!ea.collider.enabled || !ea.collider.moving)
            continue;
        if (!indexable(ea)) {
            for (size_t j = 0; j < _entries.size(); ++j)
                if (_entries[j].collider.enabled)
                    test(i, j);
            continue;
        }
        for (int j : _gridLarge)
            test(i, static_cast<size_t>(j));
        for (std::int64_t x = cellOf(ea.lo.x); x <= cellOf(ea.hi.x); ++x)
            for (std::int64_t z = cellOf(ea.lo.z); z <= cellOf(ea.hi.z); ++z) {
                std::uint64_t k = key(x, z);
                // Index -1 sorts before every real one, so the search lands on the first entry of
                // this cell.
                auto at = std::lower_bound(_gridCells.begin(), _gridCells.end(),
                                           std::pair<std::uint64_t, int>{k, -1});
                for (; at != _gridCells.end() && at->first == k; ++at)
                    test(i, static_cast<size_t>(at->second));
            }
    }
}

// If the last call held 1-2 and 3-4 and this one finds 1-2 and 2-5, only 2-5 is reported. The
// ended pair 3-4 is forgotten without notice, and would count as new if it met again.
std::vector<ContactPair> PhysicsWorld::UpdateContacts() {
    std::vector<std::uint64_t> current;
    CollectOverlaps(current);
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    // Both lists are sorted: one pass over the two finds the pairs that are new.
    std::vector<ContactPair> begun;
    auto last = _contacts.begin();
    for (std::uint64_t key : current) {
        while (last != _contacts.end() && *last < key)
            ++last;
        // Unpacks the key, so `first` in a pair is always the lower id.
        if (last == _contacts.end() || *last != key)
            begun.push_back({static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu)});
    }
    _contacts = std::move(current);
    return begun;
}

}  // namespace Pelotrix
