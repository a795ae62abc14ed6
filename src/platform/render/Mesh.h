#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace Pelotrix {

enum class MeshKind : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Quad };
inline constexpr int kMeshKindCount = 6;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Procedural primitives in their local space, sized as scenes expect them:
// box 1x1x1 and sphere of diameter 1 about the origin; cylinder and capsule of diameter 1 and
// height 2 along y; cone of base diameter 1 at y = -0.5 with its apex at y = 0.5; quad 1x1 in
// the xy plane facing -z (towards a camera that looks along +z).
// Every triangle is wound so that cross(b - a, c - a) points out of the surface.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    static Mesh Generate(MeshKind kind, int segments = 32);
    // The shared, generated-once mesh of a kind at the default tessellation.
    static const Mesh& Get(MeshKind kind);

    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
};

}  // namespace Pelotrix
