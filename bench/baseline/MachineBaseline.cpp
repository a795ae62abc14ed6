/*
 * Times one frame of a fixed drawing load on this machine's GL. The constructor opens a window,
 * makes its context current and builds the programs, vertex data and texture once; after that
 * Frame only sets state and uniforms, draws and swaps. Shader layout locations, vertex layouts and
 * attribute pointers have to agree, so a change to one means changing the others. The matrices are
 * column-major throughout and go to GL untransposed. The cube half and the flat half of a frame
 * share GL state, so each sets again what the other changed.
 */
#include "MachineBaseline.h"

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pelotrix::Bench {

namespace {

// The #version directive has to come first in the source, so the text starts right after the
// parenthesis, with no line break. Normals go through the plain model matrix, which holds only
// while Model scales uniformly; the fragment shader normalizes the length away.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lambert and a Blinn-Phong highlight, per pixel.
constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uColor;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = normalize(vec3(-0.3, 1.0, -0.6));
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCamera - vWorld);
    float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * 0.12;
    fragColor = vec4(uColor * (0.35 + diffuse) + vec3(highlight), 1.0);
}
)";

// The vertex colour is multiplied by its own alpha here, as the GL_ONE blend factor in Frame
// expects. The veil, black at 0.25, arrives as (0, 0, 0, 0.25).
constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// glCompileShader itself returns nothing, so the status is asked for and a failure becomes an
// exception. Needs a current context.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        throw std::runtime_error("baseline shader does not compile");
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Only marks the shaders: GL keeps them while they are attached, so they go away together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
        throw std::runtime_error("baseline shader does not link");
    return program;
}

// Starts as the identity. The builders below write only the entries that differ from it, so they
// depend on these defaults.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Returns a * b, which applies b first. An entry sits at column * 4 + row, so the inner loop runs
// along a row of a and down a column of b.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// Column-major model matrix: a turn about y then x, a uniform scale, a translation.
Mat4 Model(float x, float y, float z, float scale, float angle) {
    // The turn about x goes at 0.7 of the angle about y, so a growing angle tumbles the cube
    // instead of turning it about one fixed axis.
    float cy = std::cos(angle), sy = std::sin(angle), cx = std::cos(angle * 0.7f),
          sx = std::sin(angle * 0.7f);
    Mat4 m;
    // R = Rx * Ry
    float r[9] = {cy, sx * sy, -cx * sy, 0, cx, sx, sy, -sx * cy, cx * cy};
    // r holds three columns of three, m four columns of four, hence the two strides. The scale
    // touches only this part, so the translation stays in world units.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[c * 4 + row] = r[c * 3 + row] * scale;
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
    return m;
}

// Right-handed view looking down -z, with depth going to -1 at the near plane and 1 at the far
// one. With 0.3 and 100, a point at z = -0.3 gets clip z of about 0.302 - 0.602 = -0.3 and w =
// 0.3, so depth -1.
Mat4 Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
    float f = 1 / std::tan(fovY / 2);
    Mat4 m;
    m.m[0] = f / aspect;
    m.m[5] = f;
    m.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    m.m[11] = -1;
    m.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // Clears the identity's 1, so that w is exactly -z.
    m.m[15] = 0;
    return m;
}

// Pixel space, origin top-left, y down.
Mat4 PixelSpace(float width, float height) {
    // For a width of 540, x = 0 lands on -1 and x = 540 on 2 - 1 = 1. The negative y scale puts y
    // = 0 at the top edge.
    Mat4 m;
    m.m[0] = 2 / width;
    m.m[5] = -2 / height;
    m.m[12] = -1;
    m.m[13] = 1;
    return m;
}

// Eight packed floats, 32 bytes. FlatAttributes counts its offsets from this order: position at 0,
// texture coordinates at 8, colour at 16.
struct FlatVertex {
    float x, y, u, v, r, g, b, a;
};

void PushRect(std::vector<FlatVertex>& out, float x0, float y0, float x1, float y1, const float rgba[4]) {
    const FlatVertex corners[4] = {{x0, y0, 0, 0, rgba[0], rgba[1], rgba[2], rgba[3]},
                                   {x1, y0, 1, 0, rgba[0], rgba[1], rgba[2], rgba[3]},
                                   {x1, y1, 1, 1, rgba[0], rgba[1], rgba[2], rgba[3]},
                                   {x0, y1, 0, 1, rgba[0], rgba[1], rgba[2], rgba[3]}};
    // Two triangles sharing the diagonal from corner 0 to corner 2. There is no index buffer, so a
    // rectangle costs six vertices, the 6 that the draw calls in Frame multiply by. On screen they
    // run clockwise.
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(corners[i]);
}

// Records the layout into the vertex array bound at the time, taking data from the bound
// GL_ARRAY_BUFFER. Both must be bound before the call.
void FlatAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
}

}  // namespace

MachineBaseline::MachineBaseline(int width, int height) : _width(width), _height(height) {
    if (!glfwInit())
        throw std::runtime_error("baseline: GLFW does not start");
    // Hints are global to GLFW and outlast a window, so those set for an earlier one are dropped
    // first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    _window = glfwCreateWindow(width, height, "baseline", nullptr, nullptr);
    // Second try, this time asking for the context through EGL instead of the platform's native
    // interface. The other hints still apply.
    if (!_window) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        _window = glfwCreateWindow(width, height, "baseline", nullptr, nullptr);
    }
    if (!_window)
        throw std::runtime_error("baseline: no OpenGL ES 3.0 window");
    glfwMakeContextCurrent(_window);
    // No waiting for the display's refresh, which would otherwise round the measured times up to
    // its interval. It acts on the current context, so it follows the call above.
    glfwSwapInterval(0);
    CreateResources();
}

MachineBaseline::~MachineBaseline() {
    // The names below belong to this window's context, so it has to be current while they are
    // deleted, and the window, which takes the context with it, goes last.
    glfwMakeContextCurrent(_window);
    glDeleteProgram(_litProgram);
    glDeleteProgram(_flatProgram);
    for (GLuint* vao : {&_cubeVao, &_quadVao, &_layerVao})
        glDeleteVertexArrays(1, vao);
    for (GLuint* vbo : {&_cubeVbo, &_quadVbo, &_layerVbo})
        glDeleteBuffers(1, vbo);
    glDeleteTextures(1, &_glyphTexture);
    glfwDestroyWindow(_window);
}

void MachineBaseline::CreateResources() {
    _litProgram = Link(kLitVertex, kLitFragment);
    _flatProgram = Link(kFlatVertex, kFlatFragment);
    _uModel = glGetUniformLocation(_litProgram, "uModel");
    _uViewProjection = glGetUniformLocation(_litProgram, "uViewProjection");
    _uColor = glGetUniformLocation(_litProgram, "uColor");
    _uCamera = glGetUniformLocation(_litProgram, "uCamera");
    _uFlatMatrix = glGetUniformLocation(_flatProgram, "uMatrix");
    glUseProgram(_flatProgram);
    // Sampler uniforms hold a texture unit, not a texture name. The value stays with the program,
    // so setting it once is enough as long as Frame binds to unit 0.
    glUniform1i(glGetUniformLocation(_flatProgram, "uTexture"), 0);

    // A unit cube: six faces of two triangles, each with its face normal (clockwise outside).
    std::vector<float> cube;
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& n : faces) {
        // u is an axis lying in the face: y for the x faces, x for the y faces. The z faces would
        // get a zero vector here and are given x below.
        float u[3] = {n[1] != 0 ? 1.0f : 0.0f, n[0] != 0 ? 1.0f : 0.0f, 0};
        if (n[2] != 0)
            u[0] = 1, u[1] = 0;
        // v = n x u, so u x v gives n back and the corners run counter-clockwise seen from
        // outside. That is GL's default front face, which culling in Frame keeps.
        float v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
        auto corner = [&](float a, float b) {
            // From the centre, half a unit out along n and half a unit each way in the face: for n
            // = (1, 0, 0), corner(-1, -1) is (0.5, -0.5, -0.5). Position and normal make six
            // floats, and six faces make the 36 vertices Frame draws.
            for (int k = 0; k < 3; ++k)
                cube.push_back(0.5f * n[k] + a * 0.5f * u[k] + b * 0.5f * v[k]);
            cube.insert(cube.end(), n, n + 3);
        };
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    glGenVertexArrays(1, &_cubeVao);
    glGenBuffers(1, &_cubeVbo);
    glBindVertexArray(_cubeVao);
    glBindBuffer(GL_ARRAY_BUFFER, _cubeVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));

    // A glyph-like picture: a soft round blot, white with alpha.
    constexpr int kGlyph = 32;
    std::vector<unsigned char> glyph(kGlyph * kGlyph * 4);
    for (int y = 0; y < kGlyph; ++y)
        for (int x = 0; x < kGlyph; ++x) {
            float dx = (x + 0.5f) / kGlyph - 0.5f, dy = (y + 0.5f) / kGlyph - 0.5f;
            // Distance is in fractions of the picture's width: alpha is full up to 0.3, half at
            // 0.35 and zero from 0.4 on.
            float a = std::clamp(1.0f - (std::sqrt(dx * dx + dy * dy) - 0.3f) * 10, 0.0f, 1.0f);
            unsigned char* p = &glyph[(y * kGlyph + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(a * 255);
        }
    glGenTextures(1, &_glyphTexture);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kGlyph, kGlyph, 0, GL_RGBA, GL_UNSIGNED_BYTE, glyph.data());
    // The default minifying filter wants mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // 400 quads of 18 x 26 pixels, rows of text over the whole screen.
    std::vector<FlatVertex> quads;
    const float ink[4] = {0.1f, 0.1f, 0.15f, 0.9f};
    for (int i = 0; i < kQuads; ++i) {
        // 25 columns and 16 rows at fixed pixel positions, which do not follow the window size.
        // Quad 27 is column 2, row 1, at x = 60, y = 108; the last one ends at 518 by 1086.
        float x = 20 + static_cast<float>(i % 25) * 20, y = 40 + static_cast<float>(i / 25) * 68;
        PushRect(quads, x, y, x + 18, y + 26, ink);
    }
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(FlatVertex)), quads.data(),
                 GL_STATIC_DRAW);
    FlatAttributes();

    // Two full-screen layers: a tinted panel and a dimming veil over everything.
    std::vector<FlatVertex> layers;
    const float panel[4] = {0.9f, 0.85f, 0.7f, 0.5f}, veil[4] = {0, 0, 0, 0.25f};
    auto w = static_cast<float>(_width), h = static_cast<float>(_height);
    // The order matters: Frame draws vertices 0 to 5 as the panel and 6 to 11 as the veil.
    PushRect(layers, 0, 0, w, h, panel);
    PushRect(layers, 0, 0, w, h, veil);
    glGenVertexArrays(1, &_layerVao);
    glGenBuffers(1, &_layerVbo);
    glBindVertexArray(_layerVao);
    glBindBuffer(GL_ARRAY_BUFFER, _layerVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layers.size() * sizeof(FlatVertex)), layers.data(),
                 GL_STATIC_DRAW);
    FlatAttributes();
    glBindVertexArray(0);
}

double MachineBaseline::Frame() {
    // The clock covers event polling and the swap as well as the drawing calls.
    auto start = std::chrono::steady_clock::now();
    glfwMakeContextCurrent(_window);
    glfwPollEvents();
    glViewport(0, 0, _width, _height);
    glClearColor(0.55f, 0.75f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The cubes: a grid of 10 by 20 filling the view, each turning.
    glEnable(GL_DEPTH_TEST);
    // Depth test, culling and blending are set on every call, because the flat half of the
    // previous frame left them the other way round.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(_litProgram);
    Mat4 view;
    view.m[14] = -14;  // the camera 14 units back on +z, looking down -z
    Mat4 viewProjection =
        Multiply(Perspective(60 * 3.14159265f / 180, static_cast<float>(_width) / _height, 0.3f, 100), view);
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, viewProjection.m);
    // The eye position for the highlight, the opposite of the view translation above; the two have
    // to change together.
    glUniform3f(_uCamera, 0, 0, 14);
    glBindVertexArray(_cubeVao);
    // Time comes from the frame count, not the clock, so frame n shows the same picture on a slow
    // machine as on a fast one.
    float t = static_cast<float>(_frame) / 60;
    for (int i = 0; i < kCubes; ++i) {
        // Centres reach 3.375 to each side and 7.6 up and down. At 14 units the view reaches 14 *
        // tan(30°), about 8.08, up and down and, at 540x1170, about 3.73 sideways.
        float x = (static_cast<float>(i % 10) - 4.5f) * 0.75f, y = (static_cast<float>(i / 10) - 9.5f) * 0.8f;
        Mat4 model = Model(x, y, 0, 0.45f, t + static_cast<float>(i) * 0.37f);
        glUniformMatrix4fv(_uModel, 1, GL_FALSE, model.m);
        glUniform3f(_uColor, 0.3f + static_cast<float>(i % 7) * 0.1f, 0.5f,
                    0.8f - static_cast<float>(i % 5) * 0.1f);
        glDrawArrays(GL_TRIANGLES, 0, 36);
    }

    // The quads and the layers, blended premultiplied over the cubes.
    glDisable(GL_DEPTH_TEST);
    // PixelSpace flips y and the rectangles run clockwise on screen, so culling would drop them
    // all.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_flatProgram);
    Mat4 pixels = PixelSpace(static_cast<float>(_width), static_cast<float>(_height));
    glUniformMatrix4fv(_uFlatMatrix, 1, GL_FALSE, pixels.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    glBindVertexArray(_layerVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);  // the panel under the text
    glBindVertexArray(_quadVao);
    glDrawArrays(GL_TRIANGLES, 0, kQuads * 6);
    glBindVertexArray(_layerVao);
    glDrawArrays(GL_TRIANGLES, 6, 6);  // the veil over it
    glBindVertexArray(0);

    glfwSwapBuffers(_window);
    ++_frame;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace Pelotrix::Bench
