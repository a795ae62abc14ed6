#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

struct Material {
    Color color = Color::White();  // alpha below 1 draws the item blended, after the opaque ones
    TextureId texture = kNoTexture;
    bool unlit = false;
};

struct MeshItem {
    MeshKind mesh = MeshKind::Box;
    Matrix4x4 model;
    Material material;
};

struct DirectionalLight {
    Vector3 direction{0.3f, -1.0f, 0.6f};  // the way the light travels
    Color color = Color::White();
    float intensity = 1;
};

// A camera-facing quad at a world point (particles): size in world units, rotation in degrees
// about the view axis. Additive items brighten what is behind them (glows, sparks).
struct BillboardItem {
    Vector3 position;
    Vector2 size{1, 1};
    float rotation = 0;
    Color color = Color::White();
    TextureId texture = kNoTexture;
    bool additive = false;
};

// Text that faces the camera, centred on a world point; fontSize is the em size in world units.
struct Text3DItem {
    std::string text;
    Vector3 position;
    float fontSize = 0.5f;
    Color color = Color::White();
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

// 2D items are in framebuffer pixels, origin top-left, drawn in list order over the 3D scene.
struct UiQuad {
    Rect rect;
    Color color = Color::White();
    TextureId texture = kNoTexture;
    Rect uv{0, 0, 1, 1};
    float rotation = 0;         // degrees, clockwise on screen, about the pivot
    Vector2 pivot{0.5f, 0.5f};  // in the rect, 0..1 from its top-left
};

struct UiText {
    std::string text;
    Rect rect;
    Color color = Color::Black();
    bool bold = false;
    TextSettings settings;
};

// Clips the items after it to the rectangle (intersected with any enclosing clip) until the
// matching UiPopClip.
struct UiPushClip {
    Rect rect;
};
struct UiPopClip {};

using UiCommand = std::variant<UiQuad, UiText, UiPushClip, UiPopClip>;

// Everything one frame shows, filled by the game side and handed to a renderer. It owns no
// renderer resources, so it is built the same way with or without a window.
struct RenderList {
    Color clearColor{0.1f, 0.1f, 0.12f, 1};
    CameraState camera;
    DirectionalLight light;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    Vector2 screenOffset;  // shifts the whole picture (a short screen shake)

    std::vector<MeshItem> meshes;
    std::vector<BillboardItem> billboards;
    std::vector<Text3DItem> texts3D;
    std::vector<UiCommand> ui;

    void Clear() {
        meshes.clear();
        billboards.clear();
        texts3D.clear();
        ui.clear();
    }

    void AddMesh(MeshKind mesh, const Matrix4x4& model, const Material& material) {
        meshes.push_back({mesh, model, material});
    }
    void AddQuad(const UiQuad& quad) { ui.emplace_back(quad); }
    void AddRect(Rect rect, Color color, TextureId texture = kNoTexture) {
        UiQuad q;
        q.rect = rect;
        q.color = color;
        q.texture = texture;
        ui.emplace_back(q);
    }
    void AddText(const UiText& text) { ui.emplace_back(text); }
    void PushClip(Rect rect) { ui.emplace_back(UiPushClip{rect}); }
    void PopClip() { ui.emplace_back(UiPopClip{}); }
};

}  // namespace Pelotrix
