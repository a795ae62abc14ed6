/*
 * Checks the geometry of the built-in meshes against a table of expected bounds. One loop tests
 * what must hold for each shape: valid indices, unit normals, texture coordinates from 0 to 1 and
 * a consistent winding. Two smaller tests pin the exact counts of the flat-sided shapes and the
 * way the segment count drives the round ones.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

using namespace Pelotrix;

namespace {

struct MeshCase {
    MeshKind kind;
    const char* name;
    Vector3 boundsMin, boundsMax;
};

// The cylinder and capsule are 2 units tall, the other solids 1, and the quad is flat at z = 0.
const MeshCase kMeshes[] = {
    {MeshKind::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {MeshKind::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

}  // namespace

TEST(Mesh, ShapesAreWellFormed) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = Mesh::Get(c.kind);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // This stops the test on a bad index, because the triangle loop below uses the indices
        // without a check of its own.
        for (uint16_t i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size());

        Vector3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.boundsMin[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], c.boundsMax[axis], 1e-3f) << "axis " << axis;
        }

        for (const Vertex& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
            EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
            // Every shape is convex about its centre: normals point away from it.
            if (c.kind != MeshKind::Quad) {
                // The quad is left out because its normals are at right angles to its positions,
                // which makes this product 0.
                EXPECT_GT(Vector3::Dot(v.normal, v.position), 0);
            }
        }

        // Outward winding, which back-face culling relies on, and no slivers.
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[t]];
            const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
            const Vertex& d = mesh.vertices[mesh.indices[t + 2]];
            Vector3 n = Vector3::Cross(b.position - a.position, d.position - a.position);
            // The cross product is twice the triangle's area, so a collapsed triangle gives a
            // length near 0.
            ASSERT_GT(n.Magnitude(), 1e-7f);
            Vector3 centroid = (a.position + b.position + d.position) / 3;
            if (c.kind == MeshKind::Quad) {
                EXPECT_LT(n.z, 0);
            } else {
                // The solids surround the origin, so an outward-facing triangle has its centroid
                // on the same side as its normal. Swapping two indices would flip the sign.
                EXPECT_GT(Vector3::Dot(n, centroid), 0) << "triangle " << t / 3;
            }
        }
    }
}

TEST(Mesh, BoxAndQuadHaveOneQuadPerFace) {
    // Corners are not shared between faces, since each face needs its own normal: 6 faces of 4
    // vertices make 24, and 6 faces of 2 triangles make 36 indices.
    EXPECT_EQ(Mesh::Get(MeshKind::Box).vertices.size(), 24u);
    EXPECT_EQ(Mesh::Get(MeshKind::Box).indices.size(), 36u);
    EXPECT_EQ(Mesh::Get(MeshKind::Quad).vertices.size(), 4u);
    EXPECT_EQ(Mesh::Get(MeshKind::Quad).indices.size(), 6u);
    for (const Vertex& v : Mesh::Get(MeshKind::Quad).vertices)
        EXPECT_EQ(v.normal, Vector3(0, 0, -1));
}

TEST(Mesh, TessellationFollowsSegments) {
    // Rounder shapes get more triangles; three segments is the floor.
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Cone}) {
        size_t coarse = Mesh::Generate(kind, 8).indices.size();
        size_t fine = Mesh::Generate(kind, 32).indices.size();
        EXPECT_LT(coarse, fine);
        // Equal counts show that a request for 1 segment is raised to 3.
        EXPECT_EQ(Mesh::Generate(kind, 1).indices.size(), Mesh::Generate(kind, 3).indices.size());
    }
}
