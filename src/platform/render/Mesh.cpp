/*
 * Generates vertices and indices for the basic shapes and caches one mesh of each kind. Generate
 * combines helpers for boxes, sphere bands, discs and tapered sides, which add their vertices
 * through one Builder and get 16-bit indices back. The helpers need not care about winding,
 * because Builder turns each triangle to match its vertex normals; in return, those normals must
 * point out of the surface.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <stdexcept>

namespace Pelotrix {

namespace {

class Builder {
public:
    explicit Builder(Mesh& mesh) : _mesh(mesh) {}

    uint16_t Add(Vector3 position, Vector3 normal, Vector2 uv) {
        // Indices are 16 bits wide. The last one handed out is 65534, so 65535 is never used.
        if (_mesh.vertices.size() >= 65535)
            throw std::length_error("mesh has too many vertices");
        // Normalising here lets callers such as Side pass a normal of any non-zero length.
        _mesh.vertices.push_back({position, normal.Normalized(), uv});
        return static_cast<uint16_t>(_mesh.vertices.size() - 1);
    }

    // Adds a triangle, flipping it if needed so that it faces the way its vertex normals point.
    // Triangles of zero area (sphere poles) are dropped.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const Vertex& va = _mesh.vertices[a];
        const Vertex& vb = _mesh.vertices[b];
        const Vertex& vc = _mesh.vertices[c];
        Vector3 n = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        // The length of n is twice the triangle's area. A small threshold is used instead of zero
        // because sin(PI) in floats is not exactly 0, so the vertices at a lower pole do not quite
        // coincide.
        if (n.SqrMagnitude() < 1e-14f)
            return;
        if (Vector3::Dot(n, va.normal + vb.normal + vc.normal) < 0)
            std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }

    // Corners must follow the outline, as the quad is split along a to c. Each half is checked on
    // its own, so at a pole one is dropped and the other kept.
    void QuadFace(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Mesh& _mesh;
};

void BuildBox(Builder& b) {
    // Each face: its normal and two in-plane axes u, v, so corners are n/2 +- u/2 +- v/2.
    struct Face {
        Vector3 n, u, v;
    };
    const std::array<Face, 6> faces = {{
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    }};
    // Faces share no vertices, since a corner needs a different normal for each of its three
    // faces; the box has 6 * 4 = 24.
    for (const Face& f : faces) {
        Vector3 c = f.n * 0.5f;
        uint16_t i0 = b.Add(c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 1});
        uint16_t i1 = b.Add(c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 1});
        uint16_t i2 = b.Add(c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 0});
        uint16_t i3 = b.Add(c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 0});
        b.QuadFace(i0, i1, i2, i3);
    }
}

// A latitude band of a sphere of radius r centred at (0, centreY, 0), from polar angle
// theta0 to theta1 (0 = top), mapped onto v0..v1 of the texture.
void SphereBand(Builder& b, int segments, int rings, float r, float centreY, float theta0, float theta1,
                float v0, float v1) {
    std::vector<uint16_t> ids;
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        float theta = theta0 + (theta1 - theta0) * t;
        // The last column repeats the position of the first with u = 1 instead of 0. Without it
        // the final strip would run the texture backwards from near 1 to 0.
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float phi = u * 2 * Mathf::PI;
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            ids.push_back(b.Add(Vector3{0, centreY, 0} + n * r, n, {u, v0 + (v1 - v0) * t}));
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // Each row holds segments + 1 vertices because of the repeated column: with 4
            // segments, row 1 starts at 5.
            int row = i * (segments + 1), next = (i + 1) * (segments + 1);
            b.QuadFace(ids[row + j], ids[row + j + 1], ids[next + j + 1], ids[next + j]);
        }
}

// The sign of normalY decides which way the disc faces, so the rim is listed in the same order for
// both ends. Its vertices are separate from those of Side, which keeps the rim a hard edge.
void Cap(Builder& b, int segments, float y, float r, float normalY) {
    Vector3 n{0, normalY, 0};
    uint16_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<uint16_t> rim;
    for (int j = 0; j <= segments; ++j) {
        float phi = static_cast<float>(j) / segments * 2 * Mathf::PI;
        float cx = std::cos(phi), sz = std::sin(phi);
        rim.push_back(b.Add({cx * r, y, sz * r}, n, {0.5f + cx * 0.5f, 0.5f - sz * 0.5f}));
    }
    for (int j = 0; j < segments; ++j)
        b.Triangle(centre, rim[j], rim[j + 1]);
}

void Side(Builder& b, int segments, float y0, float r0, float y1, float r1) {
    // Normal of a frustum side: radial component scaled by height, plus a y component from the slope.
    float h = y1 - y0, dr = r0 - r1;
    std::vector<uint16_t> bottom, top;
    for (int j = 0; j <= segments; ++j) {
        float u = static_cast<float>(j) / segments;
        float phi = u * 2 * Mathf::PI;
        float cx = std::cos(phi), sz = std::sin(phi);
        // Perpendicular to the slope: for the cone, h = 1 and dr = 0.5, so at phi = 0 this is (1,
        // 0.5, 0), and its dot product with the slope (-0.5, 1, 0) is 0.
        Vector3 n{cx * h, dr, sz * h};
        bottom.push_back(b.Add({cx * r0, y0, sz * r0}, n, {u, 1}));
        top.push_back(b.Add({cx * r1, y1, sz * r1}, n, {u, 0}));
    }
    for (int j = 0; j < segments; ++j) {
        // All top vertices meet at the apex, so one triangle per segment is enough. They stay
        // separate vertices because their normals differ.
        if (r1 <= 0) {
            b.Triangle(bottom[j], bottom[j + 1], top[j]);
        } else {
            b.QuadFace(bottom[j], bottom[j + 1], top[j + 1], top[j]);
        }
    }
}

}  // namespace

Mesh Mesh::Generate(MeshKind kind, int segments) {
    if (segments < 3)
        segments = 3;
    Mesh mesh;
    Builder b(mesh);
    // The polar angle spans half a turn, so half as many rings keep the cells about square: 32
    // segments give 16.
    int rings = std::max(2, segments / 2);
    switch (kind) {
        case MeshKind::Box:
            BuildBox(b);
            break;
        case MeshKind::Sphere:
            SphereBand(b, segments, rings, 0.5f, 0, 0, Mathf::PI, 0, 1);
            break;
        case MeshKind::Cylinder:
            Side(b, segments, -1, 0.5f, 1, 0.5f);
            Cap(b, segments, 1, 0.5f, 1);
            Cap(b, segments, -1, 0.5f, -1);
            break;
        case MeshKind::Capsule: {
            // Each hemisphere gets half of the rings. Centred at y = 0.5 and -0.5 with radius 0.5,
            // they meet the side's ends and reach y = 1 and -1.
            int half = std::max(1, rings / 2);
            SphereBand(b, segments, half, 0.5f, 0.5f, 0, Mathf::PI / 2, 0, 0.25f);
            Side(b, segments, -0.5f, 0.5f, 0.5f, 0.5f);
            SphereBand(b, segments, half, 0.5f, -0.5f, Mathf::PI / 2, Mathf::PI, 0.75f, 1);
            break;
        }
        case MeshKind::Cone:
            Side(b, segments, -0.5f, 0.5f, 0.5f, 0);
            Cap(b, segments, -0.5f, 0.5f, -1);
            break;
        case MeshKind::Quad: {
            Vector3 n{0, 0, -1};
            uint16_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 1});
            uint16_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 1});
            uint16_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 0});
            uint16_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 0});
            b.QuadFace(i0, i1, i2, i3);
            break;
        }
    }
    return mesh;
}

const Mesh& Mesh::Get(MeshKind kind) {
    // Built on the first call, and C++ guarantees that concurrent first calls initialise it once.
    // The index is the enum value, so kinds must count up from 0 and kMeshKindCount must match
    // them.
    static const std::array<Mesh, kMeshKindCount> meshes = [] {
        std::array<Mesh, kMeshKindCount> all;
        for (int i = 0; i < kMeshKindCount; ++i)
            all[i] = Generate(static_cast<MeshKind>(i));
        return all;
    }();
    return meshes[static_cast<size_t>(kind)];
}

Vector3 Mesh::BoundsMin() const {
    if (vertices.empty())
        return {};
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that does not contain it.
    Vector3 lo = vertices[0].position;
    for (const Vertex& v : vertices)
        lo = Vector3::Min(lo, v.position);
    return lo;
}

Vector3 Mesh::BoundsMax() const {
    if (vertices.empty())
        return {};
    Vector3 hi = vertices[0].position;
    for (const Vertex& v : vertices)
        hi = Vector3::Max(hi, v.position);
    return hi;
}

}  // namespace Pelotrix
