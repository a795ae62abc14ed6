/*
 * Checks the geometry below the agents: polygons joined into a mesh, searched for paths and
 * sampled for the nearest walkable point. AddPolygon returns the index by which the other calls
 * name a polygon, and polygons whose edges overlap at the same height become neighbours. FindPath
 * crosses those joins and returns corners that bend just where the surface forces a turn. A target
 * that cannot be reached still gives a path to the nearest reachable point, with complete set to
 * false.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavigationMesh.h"

using namespace Pelotrix;

namespace {

// Two 10 x 10 islands at x = -10 and x = 10, joined by a bridge 2 wide that meets each island
// in the middle of its facing edge.
struct Islands {
    NavigationMesh mesh;
    int west, bridge, east;
    Islands() {
        west = mesh.AddPolygon(NavigationMesh::Rectangle({-10, 0, 0}, 10, 10));
        east = mesh.AddPolygon(NavigationMesh::Rectangle({10, 0, 0}, 10, 10));
        // The bridge goes in last and has to join polygons that are already in the mesh. Its
        // neighbour list is expected with west before east.
        bridge = mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 10, 2));
    }
};

// Every point along the path lies on the walkable surface.
void ExpectOnMesh(const NavigationMesh& mesh, const std::vector<Vector3>& corners) {
    // Starts at 1 because a stretch needs two corners; a path with fewer checks nothing. Samples
    // lie 2 percent of a stretch apart, so 0.2 on a stretch 10 long.
    for (size_t i = 1; i < corners.size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.02f) {
            Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], t);
            EXPECT_GE(mesh.FindPolygon(p), 0) << "off the surface at " << p.x << ", " << p.z;
        }
}

TEST(NavigationMesh, BridgeJoinsTheIslandsAlongPartOfTheirEdges) {
    Islands w;
    EXPECT_EQ(w.mesh.Neighbours(w.bridge), (std::vector<int>{w.west, w.east}));
    EXPECT_EQ(w.mesh.Neighbours(w.west), (std::vector<int>{w.bridge}));
    EXPECT_EQ(w.mesh.Neighbours(w.east), (std::vector<int>{w.bridge}));
}

struct PathCase {
    const char* name;
    Vector3 from, to;
    std::vector<Vector3> corners;
};

TEST(NavigationMesh, PathsPullTightAroundTheBridgeEnds) {
    Islands w;
    // In "corner to corner" the straight line crosses x = -5 at z of about 1.43, outside the
    // bridge's half width of 1. The path therefore bends at {-5, 0, 1} and, by symmetry, at {5, 0,
    // -1}.
    const PathCase cases[] = {
        {"same island", {-14, 0, 4}, {-6, 0, -4}, {{-14, 0, 4}, {-6, 0, -4}}},
        {"straight over the bridge", {-14, 0, 0}, {14, 0, 0}, {{-14, 0, 0}, {14, 0, 0}}},
        {"corner to corner", {-14, 0, 4}, {14, 0, -4}, {{-14, 0, 4}, {-5, 0, 1}, {5, 0, -1}, {14, 0, -4}}},
        {"along one side", {-14, 0, 4}, {14, 0, 4}, {{-14, 0, 4}, {-5, 0, 1}, {5, 0, 1}, {14, 0, 4}}},
        {"from the bridge", {0, 0, 0.5f}, {8, 0, -4.5f}, {{0, 0, 0.5f}, {5, 0, -1}, {8, 0, -4.5f}}},
    };
    for (const PathCase& c : cases) {
        NavigationMesh::Path path = w.mesh.FindPath(c.from, c.to);
        EXPECT_TRUE(path.complete) << c.name;
        // An assert, as the loop below indexes path.corners by the expected count.
        ASSERT_EQ(path.corners.size(), c.corners.size()) << c.name;
        for (size_t i = 0; i < c.corners.size(); ++i)
            EXPECT_NEAR(Vector3::Distance(path.corners[i], c.corners[i]), 0, 1e-3f)
                << c.name << " corner " << i;
        ExpectOnMesh(w.mesh, path.corners);
    }
}

TEST(NavigationMesh, TurnsAtTheInnerCornerOfAnL) {
    NavigationMesh mesh;
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 2, 2));
    mesh.AddPolygon(NavigationMesh::Rectangle({5, 0, 0}, 8, 2));  // east arm
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 5}, 2, 8));  // north arm
    // The arms meet the square at x = 1 and z = 1, so the path must bend at the inner corner {1,
    // 0, 1}. The arms touch each other in that single point, which does not join them, so the path
    // lists three polygons.
    NavigationMesh::Path path = mesh.FindPath({8.5f, 0, 0}, {0, 0, 8.5f});
    ASSERT_EQ(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners[1].x, 1, 1e-4f);
    EXPECT_NEAR(path.corners[1].z, 1, 1e-4f);
    EXPECT_EQ(path.polygons.size(), 3u);
    ExpectOnMesh(mesh, path.corners);
}

TEST(NavigationMesh, UnreachableTargetEndsAtTheNearestReachablePoint) {
    NavigationMesh mesh;
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 4, 4));
    mesh.AddPolygon(NavigationMesh::Rectangle({10, 0, 0}, 4, 4));  // no bridge
    NavigationMesh::Path path = mesh.FindPath({-1, 0, 0}, {10, 0, 0});
    EXPECT_FALSE(path.complete);
    ASSERT_FALSE(path.corners.empty());
    // The first square ends at x = 2, as near as it gets to the target at x = 10.
    EXPECT_NEAR(path.corners.back().x, 2, 1e-4f);
    EXPECT_NEAR(path.corners.back().z, 0, 1e-4f);
}

TEST(NavigationMesh, SlopedBridgeJoinsIslandsAtDifferentHeights) {
    NavigationMesh mesh;
    mesh.AddPolygon(NavigationMesh::Rectangle({-6, 0, 0}, 4, 4));
    mesh.AddPolygon(NavigationMesh::Rectangle({6, 2, 0}, 4, 4));
    mesh.AddPolygon({{-4, 0, -1}, {4, 2, -1}, {4, 2, 1}, {-4, 0, 1}});
    // The first argument is the polygon index: 2 is the bridge. It rises from 0 at x = -4 to 2 at
    // x = 4, so its height at x = 0 is 1.
    EXPECT_NEAR(mesh.HeightAt(2, 0, 0), 1, 1e-4f);
    NavigationMesh::Path path = mesh.FindPath({-7, 0, 0}, {7, 2, 0});
    EXPECT_TRUE(path.complete);
    EXPECT_NEAR(path.corners.back().y, 2, 1e-4f);
    // A flat island 3 above the bridge's end is not joined to it.
    NavigationMesh cliff;
    cliff.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 4, 4));
    // Seen from above the two edges coincide at x = 2, but they lie 3 apart in height, and that
    // must keep them separate.
    cliff.AddPolygon(NavigationMesh::Rectangle({4, 3, 0}, 4, 4));
    EXPECT_TRUE(cliff.Neighbours(0).empty());
}

struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;
};

TEST(NavigationMesh, SamplePositionFindsTheNearestWalkablePointWithinTheRadius) {
    Islands w;
    // Beside the bridge {0, 0, 2.5} is 1.5 from the edge at z = 1, so radius 2 finds it and 1.4
    // does not. From {18, 0, 8} to the corner {15, 0, 5} it is about 4.24, within 5.
    const SampleCase cases[] = {
        {"on the surface", {-12, 0, 3}, 1, true, {-12, 0, 3}},
        {"above the surface", {-12, 4, 3}, 5, true, {-12, 0, 3}},
        {"above, radius too small", {-12, 4, 3}, 3.9f, false, {}},
        {"in the water beside the bridge", {0, 0, 2.5f}, 2, true, {0, 0, 1}},
        {"in the water, radius too small", {0, 0, 2.5f}, 1.4f, false, {}},
        {"off the far corner", {18, 0, 8}, 5, true, {15, 0, 5}},
        {"negative radius", {-12, 0, 3}, -1, false, {}},
    };
    for (const SampleCase& c : cases) {
        std::optional<NavigationPoint> hit = w.mesh.SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found) << c.name;
        if (!hit)
            continue;
        EXPECT_NEAR(Vector3::Distance(hit->position, c.expected), 0, 1e-4f) << c.name;
        EXPECT_NEAR(hit->distance, Vector3::Distance(c.point, c.expected), 1e-4f) << c.name;
    }
}

TEST(NavigationMesh, AreaMaskLimitsSamplingAndPaths) {
    NavigationMesh mesh;
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 4, 4), 0);
    // The last argument is the area number, which is a bit position in the mask: 1 << 0 admits
    // area 0 and leaves out area 3.
    mesh.AddPolygon(NavigationMesh::Rectangle({4, 0, 0}, 4, 4), 3);
    EXPECT_EQ(mesh.SamplePosition({4, 0, 0}, 10, 1 << 0)->position.x, 2);
    // The end moves onto the allowed area; a path into the excluded one is never complete.
    NavigationMesh::Path path = mesh.FindPath({0, 0, 0}, {5, 0, 0}, 1 << 0);
    EXPECT_EQ(path.corners.back().x, 2);
    // Made by hand, because sampling with the mask would move the point onto the allowed area. The
    // search itself must refuse the excluded polygon.
    NavigationPoint excluded{{5, 0, 0}, 1, 0};
    EXPECT_FALSE(mesh.FindPath(*mesh.SamplePosition({0, 0, 0}, 1), excluded, 1 << 0).complete);
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {5, 0, 0}).complete);
}

TEST(NavigationMesh, RejectsPolygonsThatCannotBeWalked) {
    NavigationMesh mesh;
    EXPECT_THROW(mesh.AddPolygon({{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
    // Dented at {1, 0, 1}, so it is not convex.
    EXPECT_THROW(mesh.AddPolygon({{0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {0, 0, 4}}), std::invalid_argument);
    EXPECT_THROW(mesh.AddPolygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), std::invalid_argument);
    // An upright wall: x is 0 at each corner, so seen from above it has no area.
    EXPECT_THROW(mesh.AddPolygon({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}), std::invalid_argument);
    // A refused polygon must leave nothing behind, so the next accepted one gets index 0.
    EXPECT_EQ(mesh.PolygonCount(), 0);
    // Clockwise outlines are accepted and turned round.
    EXPECT_EQ(mesh.AddPolygon({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}), 0);
    EXPECT_EQ(mesh.FindPolygon({0.5f, 0, 0.5f}), 0);
}

}  // namespace
