#include "platform/window/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

namespace Pelotrix {

namespace {

// A mat4 attribute takes four locations and a mat3 three, so 3 + 4 = 7 and 7 + 3 = 10; the end is
// one past the last. These numbers must match the layout qualifiers in kMeshVertex and the
// literals in PointInstances.
constexpr GLuint kInstanceFirstLocation = 3;  // aModel (3 to 6), aNormalMatrix (7 to 9), aColor (10)
constexpr GLuint kInstanceEndLocation = 11;

// Round shapes are tessellated at three levels of detail; an item is drawn at the coarsest
// level whose facets stay small at its size on screen (radius in pixels).
constexpr std::array<int, GlRenderer::kDetailLevels> kDetailSegments{32, 16, 8};
// Level 0 is used from 40 pixels up, level 1 from 12, and level 2 below that. The values must fall
// from left to right, because Classify takes the first one the radius reaches.
constexpr std::array<float, GlRenderer::kDetailLevels - 1> kDetailMinRadius{40, 12};

// The mesh shaders are written once and built in variants: TEXTURED samples the material's
// picture (without it the material is its colour alone, as a white picture would leave it), and
// the flat variant lights faces of one normal per vertex. Every source starts with kVersion and
// its defines.
constexpr const char* kVersion = "#version 300 es\n";

// What both mesh vertex shaders take: the vertex, and per instance the model matrix, its normal
// matrix and the material colour (the instance buffer's layout), with the camera and the light.
constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
)";

constexpr const char* kMeshVertex = R"(
out vec3 vNormal;
out vec2 vUv;
out vec3 vHalf;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    // The half-way direction between the light and the eye changes little across a shape seen
    // from afar, so it is found per vertex; the highlight's shape still follows the normal of
    // each pixel.
    vHalf = normalize(normalize(uCameraPosition - world.xyz) - uLightDirection);
    gl_Position = uViewProjection * world;
}
)";

// Per-pixel Lambert plus a faint highlight; colours are premultiplied on the way out.
constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vHalf;
in vec4 vColor;
uniform sampler2D uTexture;
uniform highp vec3 uLightDirection;  // shared with the vertex stage, so of its precision
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = vec4(vColor.rgb * vColor.a, vColor.a);
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // The 32nd power by squaring: the same curve without exp2 and log2 per pixel.
    float h = max(dot(n, vHalf), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float highlight = h * 0.12;
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight * base.a;
    fragColor = vec4(rgb, base.a);
}
)";

// The same light for boxes seen from outside, where each face has one normal: Lambert's term
// is then the same at every pixel of a face and the highlight's cosine is linear across it (the
// normal dotted with the interpolated half-way vector), so both are found per vertex and only
// the 32nd power is left to each pixel. The picture is the one the per-pixel shader draws.
constexpr const char* kFlatVertex = R"(
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec3 vLit;       // the premultiplied colour under the ambient and the light
out float vCosine;   // the normal dotted with the half-way vector
out float vAlpha;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 halfway = normalize(normalize(uCameraPosition - world.xyz) - uLightDirection);
    vLit = aColor.rgb * aColor.a * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0));
    vCosine = dot(n, halfway);
    vAlpha = aColor.a;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// MATTE: no highlight shows anywhere on the box (see ShadingOf), so none is added.
constexpr const char* kFlatFragment = R"(
precision mediump float;
in vec2 vUv;
in vec3 vLit;
in float vCosine;
in float vAlpha;
uniform sampler2D uTexture;
uniform highp vec3 uLightColor;  // shared with the vertex stage, so of its precision
out vec4 fragColor;
void main() {
#ifdef MATTE
    float highlight = 0.0;
#else
    float h = max(vCosine, 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float highlight = h * 0.12 * vAlpha;
#endif
#ifdef TEXTURED
    vec4 picture = texture(uTexture, vUv);
    fragColor = vec4(vLit * picture.rgb + uLightColor * (highlight * picture.a), vAlpha * picture.a);
#else
    fragColor = vec4(vLit + uLightColor * highlight, vAlpha);
#endif
}
)";

constexpr const char* kUnlitFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
#ifdef TEXTURED
    fragColor *= texture(uTexture, vUv);
#endif
}
)";

constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

GLuint Compile(GLenum type, const char* defines, const char* source, const char* inputs = "") {
    GLuint shader = glCreateShader(type);
    const char* parts[] = {kVersion, defines, inputs, source};
    glShaderSource(shader, 4, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("Shader compilation failed: ") + log);
    }
    return shader;
}

// `defines` go before both stages' sources, `vertexInputs` before the vertex stage's.
GLuint Link(const char* vertex, const char* fragment, const char* defines = "",
            const char* vertexInputs = "") {
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex, vertexInputs);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("Shader linking failed: ") + log);
    }
    return program;
}

// Upper 3x3 of the inverse transpose, column-major, for normals under non-uniform scale.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
    // The transpose comes from swapping the indices: column c, row r of the result is row c,
    // column r of the inverse. A scale of (2, 1, 1) gives 0.5, 1, 1 on the diagonal, which keeps
    // normals perpendicular to a stretched surface.
    Matrix4x4 inv = model.Inverse();
    std::array<float, 9> n{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            n[c * 3 + r] = inv.At(c, r);
    return n;
}

// A rectangle of the picture, premultiplied by its alpha, rows packed.
std::vector<uint8_t> Premultiplied(const Image& image, const PixelRect& rect) {
    std::vector<uint8_t> out(static_cast<size_t>(rect.width) * rect.height * 4);
    const std::vector<uint8_t>& pixels = image.Pixels();
    uint8_t* to = out.data();
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const uint8_t* from = &pixels[(static_cast<size_t>(y) * image.Width() + rect.x) * 4];
        for (int x = 0; x < rect.width; ++x, from += 4, to += 4) {
            unsigned a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>((from[c] * a + 127) / 255);
            to[3] = from[3];
        }
    }
    return out;
}

// Screen-pixel offset as a clip-space translation applied after projection.
Matrix4x4 ScreenShift(Vector2 offset, Vector2 size) {
    // Clip space is 2 units across, so 10 pixels on a target 800 wide become 10 * 2 / 800 = 0.025.
    // The translation is multiplied by w and later divided by it, so near and far things move by
    // the same number of pixels. Y is negated because pixel y grows downwards. An empty target
    // gets no shift.
    Matrix4x4 m;
    if (size.x > 0 && size.y > 0) {
        m.At(0, 3) = offset.x * 2 / size.x;
        m.At(1, 3) = -offset.y * 2 / size.y;
    }
    return m;
}

}  // namespace

// A laid-out text and the number of the frame that last asked for it, by which Draw decides what
// to drop.
struct GlRenderer::CachedLayout {
    TextLayout layout;
    uint64_t lastUsed = 0;
};

// Throws when a shader does not compile or link. The sprite buffer gets no storage here:
// FlushSprites allocates it when the first quads arrive.
GlRenderer::GlRenderer(TextureRegistry& registry) : _registry(registry) {
    CreatePrograms();
    CreateMeshes();

    glGenVertexArrays(1, &_spriteVao);
    glGenBuffers(1, &_spriteVbo);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
    // Each attribute pointer remembers, within the vertex array, the buffer bound now.
    // FlushSprites can therefore give that buffer new storage without setting the pointers again.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, u));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, r));
    glBindVertexArray(0);

    // Used where an item has no texture: multiplying by white leaves its colour as it is, so
    // untextured items need no shader of their own. The filters are set because GL's default
    // minifying filter expects mipmaps, and without them the texture would count as incomplete and
    // sample as black.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlRenderer::~GlRenderer() {
    for (auto& programs : _meshPrograms)
        for (const Program& p : programs)
            glDeleteProgram(p.id);
    glDeleteProgram(_sprite.id);
    for (auto& levels : _meshes)
        for (GpuMesh& m : levels) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_spriteVao);
    glDeleteBuffers(1, &_spriteVbo);
    glDeleteTextures(1, &_white);
    for (auto& [id, texture] : _textures)
        glDeleteTextures(1, &texture.name);
}

void GlRenderer::CreatePrograms() {
    auto locate = [](Program& p) {
        p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
        p.texture = glGetUniformLocation(p.id, "uTexture");
        p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
        p.lightColor = glGetUniformLocation(p.id, "uLightColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
    };
    auto setUp = [&](Program& p) {
        locate(p);
        glUseProgram(p.id);
        glUniform1i(p.texture, 0);
    };
    for (int textured = 0; textured < 2; ++textured) {
        std::string defines = textured ? "#define TEXTURED 1\n" : "";
        auto program = [&](Shading shading) -> Program& {
            return _meshPrograms[static_cast<size_t>(shading)][textured];
        };
        program(Shading::Smooth).id = Link(kMeshVertex, kLitFragment, defines.c_str(), kMeshInputs);
        program(Shading::Flat).id = Link(kFlatVertex, kFlatFragment, defines.c_str(), kMeshInputs);
        program(Shading::Matte).id =
            Link(kFlatVertex, kFlatFragment, (defines + "#define MATTE 1\n").c_str(), kMeshInputs);
        program(Shading::Unlit).id = Link(kMeshVertex, kUnlitFragment, defines.c_str(), kMeshInputs);
        for (auto& shadings : _meshPrograms)
            setUp(shadings[textured]);
    }
    _sprite.id = Link(kSpriteVertex, kSpriteFragment);
    setUp(_sprite);
}

void GlRenderer::CreateMeshes() {
    _box = Mesh::Generate(MeshKind::Box);
    for (int k = 0; k < kMeshKindCount; ++k)
        for (int level = 0; level < kDetailLevels; ++level) {
            const Mesh mesh = Mesh::Generate(static_cast<MeshKind>(k), kDetailSegments[level]);
            GpuMesh& g = _meshes[k][level];
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint16_t), mesh.indices.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  (void*)offsetof(Vertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
            g.indexCount = static_cast<int>(mesh.indices.size());
            // The per-instance attributes read the shared instance buffer; each draw points them
            // at its first instance.
            for (GLuint location = kInstanceFirstLocation; location < kInstanceEndLocation; ++location) {
                glEnableVertexAttribArray(location);
                glVertexAttribDivisor(location, 1);
            }
        }
    glBindVertexArray(0);
    glGenBuffers(1, &_instanceVbo);
}

std::optional<GlRenderer::Drawn> GlRenderer::Classify(const MeshItem& item, const Matrix4x4& view,
                                                      const Matrix4x4& projection,
                                                      const Matrix4x4& viewProjection, float screenHeight) {
    // The bounding sphere: the unit shape's radius times the largest axis scale.
    static constexpr std::array<float, kMeshKindCount> kUnitRadius{
        0.866f,  // box: half the diagonal of the unit cube
        0.5f,    // sphere
        1.118f,  // cylinder: half its height and its radius
        1.0f,    // capsule
        0.707f,  // cone
        0.707f,  // quad
    };
    const float* m = item.model.m;
    float scale = 0;
    for (int column = 0; column < 3; ++column) {
        const float* c = m + column * 4;
        scale = std::max(scale, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
    }
    float radius = kUnitRadius[static_cast<size_t>(item.mesh)] * scale;
    Vector3 centre{m[12], m[13], m[14]};
    // Outside one of the view volume's side or near planes: nothing of it can be seen.
    const float* vp = viewProjection.m;
    for (int row : {0, 1, 2}) {
        for (float sign : {1.0f, -1.0f}) {
            if (row == 2 && sign < 0)
                continue;  // no far-plane test: the far distance is generous
            float nx = vp[3] + sign * vp[row], ny = vp[7] + sign * vp[4 + row];
            float nz = vp[11] + sign * vp[8 + row], d = vp[15] + sign * vp[12 + row];
            float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (length > 0 && (nx * centre.x + ny * centre.y + nz * centre.z + d) / length < -radius)
                return std::nullopt;
        }
    }
    float viewDepth = view.MultiplyPoint(centre).z;
    Drawn drawn{&item, 0, viewDepth, viewDepth + radius, Shading::Smooth};
    // Clip w of the centre: the view depth under a perspective camera, 1 under an orthographic one.
    float w = projection.m[11] * viewDepth + projection.m[15];
    if (w <= 1e-4f) {
        drawn.level = kDetailLevels - 1;  // reaches round the eye: its near part is clipped anyway
        return drawn;
    }
    float pixels = std::abs(projection.m[5] * radius / w) * screenHeight * 0.5f;
    if (pixels < 0.5f)
        return std::nullopt;  // smaller than a pixel
    if (item.mesh == MeshKind::Box || item.mesh == MeshKind::Quad)
        return drawn;  // one tessellation only
    // Detail is chosen by the round part's radius (half the width of the unit shapes).
    float roundPixels = pixels * 0.5f / kUnitRadius[static_cast<size_t>(item.mesh)];
    drawn.level = kDetailLevels - 1;
    for (int level = 0; level < kDetailLevels - 1; ++level) {
        if (roundPixels >= kDetailMinRadius[level]) {
            drawn.level = level;
            break;
        }
    }
    return drawn;
}

namespace {

// A vertex in clip space with the highlight's cosine there.
struct ClipVertex {
    float x, y, z, w, cosine;
};

// The largest cosine over the part of the triangle inside the view volume (the far plane
// aside), or nothing when none of it is inside. The cosine is interpolated linearly across the
// triangle, as the shader's input is, so its largest value is at a corner of the clipped part.
std::optional<float> LargestSeenCosine(const ClipVertex (&corners)[3]) {
    std::array<ClipVertex, 9> polygon{}, clipped{};
    size_t count = 3;
    std::copy(std::begin(corners), std::end(corners), polygon.begin());
    // Inside when w + sign * coordinate >= 0, for x, y and the near side of z.
    const std::array<std::pair<int, float>, 5> planes{{{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}}};
    for (const auto& plane : planes) {
        // Named copies: the browser build's compiler does not let a lambda capture a structured
        // binding.
        const int axis = plane.first;
        const float sign = plane.second;
        auto distance = [&](const ClipVertex& v) {
            const float coordinate = axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
            return v.w + sign * coordinate;
        };
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            const ClipVertex& from = polygon[i];
            const ClipVertex& to = polygon[(i + 1) % count];
            float d0 = distance(from), d1 = distance(to);
            if (d0 >= 0)
                clipped[kept++] = from;
            if ((d0 >= 0) != (d1 >= 0)) {
                float t = d0 / (d0 - d1);
                auto mix = [t](float a, float b) { return a + (b - a) * t; };
                clipped[kept++] = {mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z), mix(from.w, to.w),
                                   mix(from.cosine, to.cosine)};
            }
        }
        count = kept;
        if (count == 0)
            return std::nullopt;
        std::copy_n(clipped.begin(), count, polygon.begin());
    }
    float largest = polygon[0].cosine;
    for (size_t i = 1; i < count; ++i)
        largest = std::max(largest, polygon[i].cosine);
    return largest;
}

}  // namespace

GlRenderer::Shading GlRenderer::ShadingOf(const MeshItem& item, const Highlight& highlight) const {
    if (item.material.unlit)
        return Shading::Unlit;
    if (item.mesh != MeshKind::Box)
        return Shading::Smooth;
    // The columns of the model's upper 3x3 and their cross products: a normal goes to the world
    // as the cofactor matrix takes it (the inverse transpose times the determinant).
    const float* m = item.model.m;
    const Vector3 axes[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    const Vector3 cofactors[3] = {Vector3::Cross(axes[1], axes[2]), Vector3::Cross(axes[2], axes[0]),
                                  Vector3::Cross(axes[0], axes[1])};
    // A mirroring model turns the box inside out: the faces left after culling are its inner
    // ones, which the per-pixel shader lights from their other side.
    if (Vector3::Dot(axes[0], cofactors[0]) <= 0)
        return Shading::Smooth;
    // Each corner's cosine as the per-face vertex shader finds it; the box is drawn without the
    // highlight when on every triangle's part in view it stays below the visible limit.
    const Matrix4x4& viewProjection = *highlight.viewProjection;
    std::array<ClipVertex, 24> corners{};
    if (_box.vertices.size() > corners.size())
        return Shading::Flat;
    for (size_t i = 0; i < _box.vertices.size(); ++i) {
        const Vertex& v = _box.vertices[i];
        Vector3 world = item.model.MultiplyPoint(v.position);
        Vector3 normal =
            (cofactors[0] * v.normal.x + cofactors[1] * v.normal.y + cofactors[2] * v.normal.z).Normalized();
        Vector3 halfway = ((highlight.eye - world).Normalized() - highlight.light).Normalized();
        const float* p = viewProjection.m;
        corners[i] = {p[0] * world.x + p[4] * world.y + p[8] * world.z + p[12],
                      p[1] * world.x + p[5] * world.y + p[9] * world.z + p[13],
                      p[2] * world.x + p[6] * world.y + p[10] * world.z + p[14],
                      p[3] * world.x + p[7] * world.y + p[11] * world.z + p[15],
                      Vector3::Dot(normal, halfway)};
    }
    for (size_t i = 0; i + 2 < _box.indices.size(); i += 3) {
        const ClipVertex triangle[3] = {corners[_box.indices[i]], corners[_box.indices[i + 1]],
                                        corners[_box.indices[i + 2]]};
        std::optional<float> largest = LargestSeenCosine(triangle);
        if (largest && *largest > highlight.visibleCosine)
            return Shading::Flat;
    }
    return Shading::Matte;
}

// OpenGL ES 3.0 cannot start an instanced draw at a later instance, so the pointers are moved
// instead and the draw's instance 0 is the element numbered first. They are recorded in the bound
// vertex array, so the mesh's own must be bound before this is called.
void GlRenderer::PointInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(first * sizeof(Instance) + offset); };
    // A matrix attribute is set one column at a time, each at its own location: 16 bytes apart for
    // the model, 12 for the normal matrix.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normal) + column * 3 * sizeof(float)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
}

uint32_t GlRenderer::Texture(TextureId id) {
    if (id == kNoTexture)
        return _white;
    const TextureRegistry::Entry* entry = _registry.Resolve(id);
    if (!entry || entry->image.Empty())
        return _white;
    GpuTexture& gpu = _textures[id];
    if (gpu.name != 0 && gpu.version == entry->version)
        return gpu.name;
    const Image& image = entry->image;
    std::optional<PixelRect> changed;
    if (gpu.name != 0 && gpu.width == image.Width() && gpu.height == image.Height())
        changed = _registry.ChangedSince(id, gpu.version);
    if (gpu.name == 0)
        glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (changed) {
        // Only what changed since this copy was made (a new glyph on an atlas page).
        if (changed->width > 0 && changed->height > 0) {
            std::vector<uint8_t> pixels = Premultiplied(image, *changed);
            glTexSubImage2D(GL_TEXTURE_2D, 0, changed->x, changed->y, changed->width, changed->height,
                            GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            _stats.uploadedPixels += changed->width * changed->height;
        }
    } else {
        PixelRect whole{0, 0, image.Width(), image.Height()};
        std::vector<uint8_t> pixels = Premultiplied(image, whole);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        GLint filter = entry->smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.width = image.Width();
        gpu.height = image.Height();
        _stats.uploadedPixels += whole.width * whole.height;
    }
    gpu.version = entry->version;
    ++_stats.textureUploads;
    return gpu.name;
}

// Deletes GL textures whose registry entry is gone. Comparing the generation number saves the
// search in frames where it has not changed. Draw calls this before anything is batched, so no
// batch can hold a deleted name.
void GlRenderer::ReleaseStaleTextures() {
    if (_registry.Generation() == _seenGeneration)
        return;
    _seenGeneration = _registry.Generation();
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_registry.Find(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        it = _textures.erase(it);
    }
}

// Clears the bound framebuffer and draws the list into it. The statistics start from zero, so they
// describe this frame only.
void GlRenderer::Draw(const RenderList& list, int width, int height) {
    _stats = {};
    ++_frame;
    ReleaseStaleTextures();
    Vector2 size{static_cast<float>(width), static_cast<float>(height)};

    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise only
    // part of the picture, or no depth at all, might be cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    if (!list.meshes.empty() || !list.billboards.empty() || !list.texts3D.empty()) {
        // The matrices apply from right to left: world to view, view to clip, then the shift.
        // Pictures and texts in the world use the same product as the meshes and so move along
        // with them.
        Matrix4x4 viewProjection = ScreenShift(list.screenOffset, size) *
                                   CameraMath::ProjectionMatrix(list.camera, size) *
                                   CameraMath::ViewMatrix(list.camera);
        DrawMeshes(list, viewProjection, size);
        DrawWorldSprites(list, viewProjection, size);
    }
    // Comes last, as it is drawn without a depth test and covers whatever is below it.
    DrawUi(list, width, height);

    // Layouts not drawn for a while (texts that changed or went away) are dropped.
    if (_layouts.size() > 256) {
        // A layout last used in frame 100 survives frame 160 and goes in frame 161. Adding 60 to
        // the stored number, rather than subtracting it from the current one, cannot wrap below
        // zero in the first frames. Up to 256 layouts nothing is dropped.
        std::erase_if(_layouts, [&](const auto& kv) { return kv.second->lastUsed + 60 < _frame; });
    }
}

void GlRenderer::DrawMeshes(const RenderList& list, const Matrix4x4& viewProjection, Vector2 screenSize) {
    if (list.meshes.empty())
        return;
    // Opaque items first (depth written), then blended ones far to near over them.
    Matrix4x4 view = CameraMath::ViewMatrix(list.camera);
    Matrix4x4 projection = CameraMath::ProjectionMatrix(list.camera, screenSize);
    std::vector<Drawn>& opaque = _opaque;
    std::vector<Drawn>& blended = _blended;
    opaque.clear();
    blended.clear();
    Vector3 light = list.light.direction.Normalized();
    Color lightColor = list.light.color * list.light.intensity;
    // The highlight adds at most 0.12 of the light's colour times the cosine's 32nd power; less
    // than half a colour step can move a channel by one step at most, and is left out.
    Highlight highlight{list.camera.position, light, &viewProjection, 2};
    float strength = std::max({lightColor.r, lightColor.g, lightColor.b});
    if (strength > 0)
        highlight.visibleCosine = std::pow(0.5f / 255 / (0.12f * strength), 1.0f / 32);
    for (const MeshItem& item : list.meshes) {
        std::optional<Drawn> drawn = Classify(item, view, projection, viewProjection, screenSize.y);
        if (!drawn) {
            ++_stats.culled;
            continue;
        }
        drawn->shading = ShadingOf(item, highlight);
        (item.material.color.a < 0.999f ? blended : opaque).push_back(*drawn);
    }
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    std::stable_sort(opaque.begin(), opaque.end(), [](const Drawn& a, const Drawn& b) {
        // Within one draw, near items first, so that the depth test skips shading what they
        // hide. They are ordered by the far side of their bounds: a ground or a sea reaching
        // far behind the things standing on it comes after them, though its centre is near.
        return std::tie(a.shading, a.item->material.texture, a.item->mesh, a.level, a.farDepth) <
               std::tie(b.shading, b.item->material.texture, b.item->mesh, b.level, b.farDepth);
    });

    for (const auto& programs : _meshPrograms)
        for (const Program& p : programs) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
            glUniform3f(p.lightDirection, light.x, light.y, light.z);
            glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
            glUniform3f(p.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
            glUniform3f(p.cameraPosition, list.camera.position.x, list.camera.position.y,
                        list.camera.position.z);
        }

    // Every item's instance data goes up in one buffer, in drawing order; a run of neighbours
    // with the same mesh, program and texture is then one instanced draw. Blended items keep
    // their far-to-near order (instances of one draw are rasterised in order).
    std::vector<Drawn>& order = _order;
    order.clear();
    order.insert(order.end(), opaque.begin(), opaque.end());
    order.insert(order.end(), blended.begin(), blended.end());
    _instances.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const MeshItem& item = *order[i].item;
        Instance& instance = _instances[i];
        std::copy(std::begin(item.model.m), std::end(item.model.m), instance.model);
        std::array<float, 9> n = NormalMatrix(item.model);
        std::copy(n.begin(), n.end(), instance.normal);
        const Color& c = item.material.color;
        instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b, instance.color[3] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    if (_instances.size() > _instanceCapacity) {
        _instanceCapacity = std::max(_instances.size(), _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, _instanceCapacity * sizeof(Instance), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, _instances.size() * sizeof(Instance), _instances.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // outward faces are clockwise on screen under this projection
    glCullFace(GL_BACK);
    const Program* current = nullptr;
    auto sameRun = [](const Drawn& a, const Drawn& b) {
        return a.item->mesh == b.item->mesh && a.level == b.level && a.shading == b.shading &&
               a.item->material.texture == b.item->material.texture;
    };
    auto drawRun = [&](size_t first, size_t count) {
        const MeshItem* item = order[first].item;
        uint32_t texture = Texture(item->material.texture);
        Shading shading = order[first].shading;
        if (!_shaderShortcuts && (shading == Shading::Flat || shading == Shading::Matte))
            shading = Shading::Smooth;
        bool textured = texture != _white || !_shaderShortcuts;
        const Program* program = &_meshPrograms[static_cast<size_t>(shading)][textured ? 1 : 0];
        if (program != current) {
            glUseProgram(program->id);
            current = program;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        // A quad is a card seen from both sides; closed shapes hide their inside.
        if (item->mesh == MeshKind::Quad) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        const GpuMesh& mesh = _meshes[static_cast<size_t>(item->mesh)][order[first].level];
        glBindVertexArray(mesh.vao);
        PointInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(count) * (mesh.indexCount / 3);
        if (shading == Shading::Smooth)
            _stats.litPerPixel += static_cast<int>(count);
        if (shading == Shading::Matte)
            _stats.withoutHighlight += static_cast<int>(count);
    };
    auto drawRange = [&](size_t begin, size_t end) {
        for (size_t first = begin; first < end;) {
            size_t last = first + 1;
            while (last < end && sameRun(order[first], order[last]))
                ++last;
            drawRun(first, last - first);
            first = last;
        }
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawRange(0, opaque.size());
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRange(opaque.size(), order.size());
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

bool GlRenderer::Batch::Overlaps(const Box& box) const {
    auto meet = [](const Box& a, const Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    if (!meet(bounds, box))
        return false;
    if (boxes.size() > kMaxBoxesChecked)
        return true;  // too many to look at one by one: taken as in the way
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return meet(b, box); });
}

void GlRenderer::PushQuad(const Vector3 corners[4], Rect uv, Color color, uint32_t texture, bool additive,
                          bool reorder) {
    auto sameState = [&](const Batch& b) {
        return b.texture == texture && b.additive == additive && b.scissor == _clipActive &&
               (!_clipActive || std::equal(std::begin(_clip), std::end(_clip), &b.sx));
    };
    // The quad's extent on screen, a pixel wider on each side so edges that touch count as meeting.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i) {
        box.x0 = std::min(box.x0, corners[i].x), box.x1 = std::max(box.x1, corners[i].x);
        box.y0 = std::min(box.y0, corners[i].y), box.y1 = std::max(box.y1, corners[i].y);
    }
    box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};

    // The quad joins the latest batch of its texture and state as long as it overlaps nothing
    // drawn after that batch: it then lands under those items instead of over them, which
    // changes no pixel. Interface texts and pictures alternate textures all the time, so this
    // is what keeps a screen of cards to a few draws.
    Batch* target = nullptr;
    if (_batchCount > 0 && sameState(_batches[_batchCount - 1])) {
        target = &_batches[_batchCount - 1];
    } else if (reorder) {
        size_t stop = _batchCount > kLookBack ? _batchCount - kLookBack : 0;
        for (size_t i = _batchCount; i-- > stop;) {
            if (sameState(_batches[i])) {
                target = &_batches[i];
                break;
            }
            if (_batches[i].Overlaps(box))
                break;
        }
    }
    if (target == nullptr) {
        if (_batchCount == _batches.size())
            _batches.emplace_back();
        target = &_batches[_batchCount++];
        target->texture = texture;
        target->additive = additive;
        target->scissor = _clipActive;
        std::copy(std::begin(_clip), std::end(_clip), &target->sx);
        target->vertices.clear();
        target->boxes.clear();
        target->bounds = box;
    }
    target->bounds = {std::min(target->bounds.x0, box.x0), std::min(target->bounds.y0, box.y0),
                      std::max(target->bounds.x1, box.x1), std::max(target->bounds.y1, box.y1)};
    if (reorder && target->boxes.size() <= kMaxBoxesChecked)
        target->boxes.push_back(box);
    // corners: top-left, top-right, bottom-right, bottom-left
    const float us[4] = {uv.x, uv.XMax(), uv.XMax(), uv.x};
    const float vs[4] = {uv.y, uv.y, uv.YMax(), uv.YMax()};
    for (int i : {0, 1, 2, 0, 2, 3})
        target->vertices.push_back(
            {corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], color.r, color.g, color.b, color.a});
}

void GlRenderer::FlushSprites(const Matrix4x4& matrix) {
    _spriteVertices.clear();
    for (size_t i = 0; i < _batchCount; ++i) {
        Batch& b = _batches[i];
        b.first = static_cast<int>(_spriteVertices.size());
        b.count = static_cast<int>(b.vertices.size());
        _spriteVertices.insert(_spriteVertices.end(), b.vertices.begin(), b.vertices.end());
    }
    size_t batchCount = _batchCount;
    _batchCount = 0;
    if (_spriteVertices.empty())
        return;
    glUseProgram(_sprite.id);
    glUniformMatrix4fv(_sprite.viewProjection, 1, GL_FALSE, matrix.m);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
    size_t bytes = _spriteVertices.size() * sizeof(SpriteVertex);
    if (bytes > _spriteCapacity) {
        _spriteCapacity = std::max(bytes, _spriteCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, _spriteCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _spriteVertices.data());
    glEnable(GL_BLEND);
    for (size_t i = 0; i < batchCount; ++i) {
        const Batch& b = _batches[i];
        if (b.count == 0)
            continue;
        glBlendFunc(GL_ONE, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (b.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.sx, b.sy, b.sw, b.sh);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++_stats.drawCalls;
        _stats.triangles += b.count / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Returns the cached layout, building it on the first request. A setting that influences the
// layout must be in the key, or texts that differ only in it would share one. The key holds the
// bold flag instead of the font, so the font passed must be the default one for that flag. The
// reference stays valid until Draw drops old layouts at the end of a frame.
const TextLayout& GlRenderer::Layout(const Font& font, const std::string& text, Vector2 box,
                                     const TextSettings& settings, bool bold) {
    std::string key = text;
    // Separates the text from the numbers: without it "A1" at size 20 and "A" at size 120 would
    // begin with the same characters.
    key += '\x1f';
    key += std::to_string(settings.fontSize) + ',' + std::to_string(box.x) + ',' + std::to_string(box.y) +
           ',' + std::to_string(static_cast<int>(settings.alignment)) + (settings.wrap ? "w" : "n") +
           std::to_string(settings.lineSpacing) + (bold ? "b" : "r");
    auto& slot = _layouts[key];
    if (!slot)
        slot = std::make_unique<CachedLayout>(CachedLayout{TextLayout::Build(font, text, box, settings), 0});
    slot->lastUsed = _frame;
    return slot->layout;
}

void GlRenderer::DrawWorldSprites(const RenderList& list, const Matrix4x4& viewProjection,
                                  Vector2 screenSize) {
    if (list.billboards.empty() && list.texts3D.empty())
        return;
    const CameraState& cam = list.camera;
    Quaternion rotation = cam.rotation.Normalized();
    Vector3 right = rotation * Vector3::Right(), up = rotation * Vector3::Up();
    Matrix4x4 view = CameraMath::ViewMatrix(cam);

    // Far to near across both kinds, so blended edges overlap correctly.
    struct Item {
        float depth;
        const BillboardItem* billboard;
        const Text3DItem* text;
    };
    std::vector<Item> items;
    for (const BillboardItem& b : list.billboards)
        items.push_back({view.MultiplyPoint(b.position).z, &b, nullptr});
    for (const Text3DItem& t : list.texts3D)
        items.push_back({view.MultiplyPoint(t.position).z, nullptr, &t});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    _clipActive = false;
    for (const Item& item : items) {
        if (item.depth <= cam.nearClipPlane)
            continue;
        if (item.billboard) {
            const BillboardItem& b = *item.billboard;
            float c = std::cos(b.rotation * Mathf::Deg2Rad), s = std::sin(b.rotation * Mathf::Deg2Rad);
            Vector3 ax = (right * c + up * s) * (b.size.x * 0.5f);
            Vector3 ay = (up * c - right * s) * (b.size.y * 0.5f);
            Vector3 corners[4] = {b.position - ax + ay, b.position + ax + ay, b.position + ax - ay,
                                  b.position - ax - ay};
            PushQuad(corners, {0, 0, 1, 1}, b.color, Texture(b.texture), b.additive, false);
            continue;
        }
        const Text3DItem& t = *item.text;
        // Rasterise near the size the text covers on screen, so it stays sharp.
        float pixelsPerUnit =
            cam.orthographic
                ? screenSize.y / (2 * cam.orthographicSize)
                : screenSize.y / (2 * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f) * item.depth);
        int pixelSize = std::clamp(static_cast<int>(std::lround(t.fontSize * pixelsPerUnit)), 6, 128);
        float unitsPerPixel = t.fontSize / pixelSize;
        Font& font = Font::Default(t.bold);
        TextSettings settings;
        settings.fontSize = static_cast<float>(pixelSize);
        settings.alignment = t.alignment;
        settings.wrap = false;
        const TextLayout& layout = Layout(font, t.text, {0, 0}, settings, t.bold);
        for (const TextLayout::PlacedGlyph& g : layout.Glyphs()) {
            const Font::Glyph& glyph = font.GetGlyph(g.codepoint, pixelSize);
            if (glyph.texture == kNoTexture)
                continue;
            float x0 = (g.pen.x + glyph.offset.x) * unitsPerPixel,
                  y0 = (g.pen.y + glyph.offset.y) * unitsPerPixel;
            float x1 = x0 + glyph.size.x * unitsPerPixel, y1 = y0 + glyph.size.y * unitsPerPixel;
            Vector3 corners[4] = {t.position + right * x0 - up * y0, t.position + right * x1 - up * y0,
                                  t.position + right * x1 - up * y1, t.position + right * x0 - up * y1};
            PushQuad(corners, glyph.uv, t.color, Texture(glyph.texture), false, false);
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    FlushSprites(viewProjection);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUi(const RenderList& list, int width, int height) {
    if (list.ui.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Vector2 o = list.screenOffset;
    std::vector<Rect> clips;
    auto applyClip = [&] {
        _clipActive = !clips.empty();
        if (!_clipActive)
            return;
        const Rect& r = clips.back();
        int x0 = static_cast<int>(std::floor(r.x + o.x)), y0 = static_cast<int>(std::floor(r.y + o.y));
        int x1 = static_cast<int>(std::ceil(r.XMax() + o.x)),
            y1 = static_cast<int>(std::ceil(r.YMax() + o.y));
        _clip[0] = x0;
        _clip[1] = height - y1;  // GL's scissor origin is the bottom-left corner
        _clip[2] = std::max(0, x1 - x0);
        _clip[3] = std::max(0, y1 - y0);
    };
    _clipActive = false;
    // Whether any of a quad can show: inside the framebuffer and the clip rectangle (in GL's
    // scissor space, y up). What cannot is not drawn at all.
    auto Visible = [&](const Vector3 corners[4]) {
        if (!_uiBatching)
            return true;
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
            y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
        }
        float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(width), cy1 = static_cast<float>(height);
        if (_clipActive) {
            cx0 = static_cast<float>(_clip[0]);
            cx1 = static_cast<float>(_clip[0] + _clip[2]);
            cy0 = static_cast<float>(height - (_clip[1] + _clip[3]));
            cy1 = static_cast<float>(height - _clip[1]);
        }
        bool visible = x0 < cx1 && cx0 < x1 && y0 < cy1 && cy0 < y1;
        if (!visible)
            ++_stats.uiCulled;
        return visible;
    };
    for (const UiCommand& command : list.ui) {
        if (const auto* q = std::get_if<UiQuad>(&command)) {
            Vector2 pivot{q->rect.x + q->rect.width * q->pivot.x, q->rect.y + q->rect.height * q->pivot.y};
            Vector2 local[4] = {{q->rect.x, q->rect.y},
                                {q->rect.XMax(), q->rect.y},
                                {q->rect.XMax(), q->rect.YMax()},
                                {q->rect.x, q->rect.YMax()}};
            float c = std::cos(q->rotation * Mathf::Deg2Rad), s = std::sin(q->rotation * Mathf::Deg2Rad);
            Vector3 corners[4];
            for (int i = 0; i < 4; ++i) {
                Vector2 d = local[i] - pivot;
                // y grows downwards, so this turns clockwise on screen for positive angles.
                Vector2 p =
                    q->rotation != 0 ? pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c} : local[i];
                corners[i] = {p.x + o.x, p.y + o.y, 0};
            }
            if (Visible(corners))
                PushQuad(corners, q->uv, q->color, Texture(q->texture), false, _uiBatching);
        } else if (const auto* t = std::get_if<UiText>(&command)) {
            if (t->text.empty() || t->settings.fontSize <= 0)
                continue;
            Font& font = Font::Default(t->bold);
            TextSettings settings = t->settings;
            int pixelSize =
                std::clamp(static_cast<int>(std::lround(settings.fontSize)), 1, Font::kMaxPixelSize);
            settings.fontSize = static_cast<float>(pixelSize);
            const TextLayout& layout = Layout(font, t->text, t->rect.Size(), settings, t->bold);
            float baseX = std::round(t->rect.x + o.x), baseY = std::round(t->rect.y + o.y);
            for (const TextLayout::PlacedGlyph& g : layout.Glyphs()) {
                const Font::Glyph& glyph = font.GetGlyph(g.codepoint, pixelSize);
                if (glyph.texture == kNoTexture)
                    continue;
                // Whole-pixel placement keeps the rasterised glyphs sharp.
                float x0 = baseX + std::round(g.pen.x) + glyph.offset.x;
                float y0 = baseY + std::round(g.pen.y) + glyph.offset.y;
                float x1 = x0 + glyph.size.x, y1 = y0 + glyph.size.y;
                Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
                if (Visible(corners))
                    PushQuad(corners, glyph.uv, t->color, Texture(glyph.texture), false, _uiBatching);
            }
        } else if (const auto* push = std::get_if<UiPushClip>(&command)) {
            clips.push_back(clips.empty() ? push->rect : Rect::Intersection(clips.back(), push->rect));
            applyClip();
        } else if (std::holds_alternative<UiPopClip>(command)) {
            if (!clips.empty())
                clips.pop_back();
            applyClip();
        }
    }
    _clipActive = false;
    // Pixel space, origin top-left, y down.
    FlushSprites(Matrix4x4::Orthographic(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1));
}

// Copies the bound framebuffer into a picture, so it must be called while the frame to be read is
// still there.
Image GlRenderer::ReadPixels(int width, int height) const {
    Image image(width, height);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<uint8_t>& out = image.Pixels();
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first while the picture starts at the top: with a height of
        // 3, row 0 takes row 2.
        std::copy_n(&rows[(height - 1 - y) * stride], stride, &out[y * stride]);
        for (size_t x = 0; x < stride; x += 4)
            out[y * stride + x + 3] = 255;  // the picture is opaque
    }
    return image;
}

}  // namespace Pelotrix
