#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RenderDemoScene.h"
#include "platform/render/Font.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlfwWindow.h"

using namespace Pelotrix;

namespace {

// One window for the whole suite: creating GL contexts on software GL is slow.
class GlfwWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!GlfwWindow::DisplayAvailable())
            return;
        WindowSettings settings;
        settings.vsync = false;
        window = new GlfwWindow(settings);
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no display (run under xvfb-run)";
        size = window->FramebufferSize();
        list.clearColor = Color::Blue();
        list.ambient = Color(0.3f, 0.3f, 0.3f);
        list.light.direction = {0, 0, 1};  // from the camera into the scene
    }

    Image Render() {
        window->Draw(list);
        Image image = window->ReadPixels();
        window->SwapBuffers();
        return image;
    }

    // Lit red: red dominates whatever the light adds (a highlight is white).
    static bool Reddish(Color c) { return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f; }
    static bool Near(Color c, Color expected, float tolerance = 0.08f) {
        return std::abs(c.r - expected.r) < tolerance && std::abs(c.g - expected.g) < tolerance &&
               std::abs(c.b - expected.b) < tolerance;
    }

    static inline GlfwWindow* window = nullptr;
    Vector2 size;
    RenderList list;
};

}  // namespace

TEST_F(GlfwWindowTest, OpensPortraitAtTheDefaultSize) {
    EXPECT_EQ(window->Size(), Vector2(540, 1170));
    EXPECT_EQ(window->FramebufferSize(), Vector2(540, 1170));
    EXPECT_FALSE(window->RendererName().empty());
}

TEST_F(GlfwWindowTest, RedBoxOnBlueWhereTheCameraProjectsIt) {
    Matrix4x4 model = Matrix4x4::TRS({0.5f, -0.3f, 6}, Quaternion::Identity(), {1, 1, 1});
    list.AddMesh(MeshKind::Box, model, {Color::Red(), kNoTexture, false});
    Image image = Render();

    // The front face spans x 0.5 +- 0.5, y -0.3 +- 0.5 at depth 5.5; picking math says where that lands.
    Vector3 topLeft = CameraMath::WorldToScreenPoint(list.camera, size, {0, 0.2f, 5.5f});
    Vector3 bottomRight = CameraMath::WorldToScreenPoint(list.camera, size, {1, -0.8f, 5.5f});
    Vector3 centre = CameraMath::WorldToScreenPoint(list.camera, size, {0.5f, -0.3f, 5.5f});
    auto at = [&](float x, float y) { return image.GetPixel(static_cast<int>(x), static_cast<int>(y)); };
    EXPECT_TRUE(Reddish(at(centre.x, centre.y)));
    EXPECT_TRUE(Reddish(at(topLeft.x + 2, topLeft.y + 2)));
    EXPECT_TRUE(Reddish(at(bottomRight.x - 2, bottomRight.y - 2)));
    EXPECT_TRUE(Near(at(topLeft.x - 2, topLeft.y - 2), Color::Blue()));
    EXPECT_TRUE(Near(at(bottomRight.x + 2, centre.y), Color::Blue()));
    EXPECT_TRUE(Near(at(centre.x, bottomRight.y + 2), Color::Blue()));
    EXPECT_TRUE(Near(at(2, 2), Color::Blue()));
    EXPECT_TRUE(Near(at(size.x - 3, size.y - 3), Color::Blue()));

    std::string path = (std::filesystem::temp_directory_path() / "pelotrix_red_box.png").string();
    ASSERT_TRUE(image.WritePng(path));
}

TEST_F(GlfwWindowTest, LightingShadesFacesByTheirAngle) {
    // A box turned 45 degrees about y: its visible faces get cos 45 of the light, less than a
    // face turned straight at it (which also shows the highlight).
    list.light.direction = Vector3{0, 0, 1};
    list.AddMesh(MeshKind::Box, Matrix4x4::TRS({-1.2f, 0, 6}, Quaternion::Euler(0, 45, 0), {1, 1, 1}),
                 {Color(0.5f, 0.5f, 0.5f), kNoTexture, false});
    list.AddMesh(MeshKind::Box, Matrix4x4::TRS({1.2f, 0, 6}, {}, {1, 1, 1}),
                 {Color(0.5f, 0.5f, 0.5f), kNoTexture, false});
    Image image = Render();
    Vector3 turned = CameraMath::WorldToScreenPoint(list.camera, size, {-1.2f - 0.2f, 0, 5.7f});
    Vector3 straight = CameraMath::WorldToScreenPoint(list.camera, size, {1.2f, 0, 5.5f});
    float dim = image.GetPixel(static_cast<int>(turned.x), static_cast<int>(turned.y)).r;
    float bright = image.GetPixel(static_cast<int>(straight.x), static_cast<int>(straight.y)).r;
    EXPECT_GE(bright, 0.5f * (0.3f + 1.0f) - 0.03f);
    EXPECT_NEAR(dim, 0.5f * (0.3f + std::sqrt(0.5f)), 0.05f);
    EXPECT_GT(bright, dim + 0.1f);
}

TEST_F(GlfwWindowTest, CameraInsideAClosedShapeSeesThroughIt) {
    // Inside faces are back faces: culled when the winding is right.
    list.AddMesh(MeshKind::Box, Matrix4x4::TRS({}, {}, {4, 4, 4}), {Color::Red(), kNoTexture, false});
    list.AddMesh(MeshKind::Sphere, Matrix4x4::TRS({}, {}, {3, 3, 3}), {Color::Green(), kNoTexture, true});
    Image image = Render();
    EXPECT_TRUE(Near(image.GetPixel(270, 585), Color::Blue()));
    EXPECT_TRUE(Near(image.GetPixel(50, 100), Color::Blue()));
}

TEST_F(GlfwWindowTest, TexturesKeepTheirOrientation) {
    Image picture(2, 2);
    picture.SetPixel(0, 0, Color::Red());
    picture.SetPixel(1, 0, Color::Green());
    picture.SetPixel(0, 1, Color::White());
    picture.SetPixel(1, 1, Color::Black());
    TextureId texture = TextureRegistry::Default().Register(picture, false);
    // Seen in 3D on a quad and in 2D as a sprite: top-left red, top-right green, bottom-left white.
    list.AddMesh(MeshKind::Quad, Matrix4x4::TRS({0, 1.5f, 5}, {}, {2, 2, 1}),
                 {Color::White(), texture, true});
    list.AddRect({20, 900, 200, 200}, Color::White(), texture);
    Image image = Render();
    TextureRegistry::Default().Release(texture);

    Vector3 tl = CameraMath::WorldToScreenPoint(list.camera, size, {-0.5f, 2, 5});
    Vector3 tr = CameraMath::WorldToScreenPoint(list.camera, size, {0.5f, 2, 5});
    Vector3 bl = CameraMath::WorldToScreenPoint(list.camera, size, {-0.5f, 1, 5});
    auto at = [&](Vector3 p) { return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_TRUE(Near(at(tl), Color::Red()));
    EXPECT_TRUE(Near(at(tr), Color::Green()));
    EXPECT_TRUE(Near(at(bl), Color::White()));
    EXPECT_TRUE(Near(image.GetPixel(70, 950), Color::Red()));
    EXPECT_TRUE(Near(image.GetPixel(170, 950), Color::Green()));
    EXPECT_TRUE(Near(image.GetPixel(70, 1050), Color::White()));
    EXPECT_TRUE(Near(image.GetPixel(170, 1050), Color::Black()));
}

TEST_F(GlfwWindowTest, UiQuadsBlendClipAndShowText) {
    list.AddRect({100, 100, 200, 100}, Color::Red());
    list.AddRect({100, 100, 200, 100}, Color::White().WithAlpha(0.5f));  // half over the red
    list.PushClip({0, 300, 540, 50});
    list.AddRect({50, 250, 100, 200}, Color::Green());  // only rows 300..349 show
    list.PopClip();
    list.AddRect({0, 500, 540, 120}, Color::Black());
    UiText text;
    text.text = "Hatch";
    text.rect = {0, 500, 540, 120};
    text.color = Color::White();
    text.settings.fontSize = 64;
    text.settings.alignment = TextAlignment::MiddleCenter;
    list.AddText(text);
    list.screenOffset = {0, 0};
    Image image = Render();

    EXPECT_TRUE(Near(image.GetPixel(200, 150), Color(1, 0.5f, 0.5f), 0.03f));
    EXPECT_TRUE(Near(image.GetPixel(99, 150), Color::Blue()));
    EXPECT_TRUE(Near(image.GetPixel(100, 320), Color::Green()));
    EXPECT_TRUE(Near(image.GetPixel(100, 299), Color::Blue()));
    EXPECT_TRUE(Near(image.GetPixel(100, 350), Color::Blue()));

    // Text: bright pixels only inside the measured line, centred in the band.
    float width = Font::Default().MeasureWidth("Hatch", 64);
    int bright = 0, strayBright = 0;
    for (int y = 500; y < 620; ++y)
        for (int x = 0; x < 540; ++x) {
            bool lit = image.GetPixel(x, y).r > 0.5f;
            bool inLine = std::abs(x + 0.5f - 270) <= width / 2 + 2;
            (inLine ? bright : strayBright) += lit;
        }
    EXPECT_GT(bright, 500);
    EXPECT_EQ(strayBright, 0);
}

TEST_F(GlfwWindowTest, DemoSceneScreenshot) {
    App::RenderDemoScene scene;
    for (int i = 0; i < 70; ++i)
        scene.Step(1 / 60.0f);
    scene.Fill(list, size);
    window->Draw(list);
    std::string path = (std::filesystem::temp_directory_path() / "pelotrix_render_demo.png").string();
    ASSERT_TRUE(window->Screenshot(path));
    window->SwapBuffers();
    Image shot = window->ReadPixels();
    EXPECT_GT(window->Renderer().LastStats().drawCalls, App::RenderDemoScene::kShapeCount);
    EXPECT_GT(window->FrameSeconds(), 0);
}

// Items of one mesh and texture are one instanced draw, each with its own colour and place;
// what lies outside the view or is smaller than a pixel is not drawn at all, while an item that
// only reaches into the view is.
TEST_F(GlfwWindowTest, AlikeItemsShareADrawAndUnseenOnesAreSkipped) {
    struct Case {
        const char* name;
        Vector3 position;
        float scale;
        bool drawn;
    };
    const Case cases[] = {
        {"in view, left", {-1, 0, 6}, 1, true},
        {"in view, right", {1, 0, 6}, 1, true},
        {"far off to the side", {40, 0, 6}, 1, false},
        {"behind the camera", {0, 0, -6}, 1, false},
        {"below a pixel", {0, 2, 60}, 0.001f, false},
        {"reaching in from past the top edge", {0, 0, 0}, 0, true},  // placed below
    };
    // The last case: centred just above the view's top edge at depth 6, big enough to reach in.
    Vector3 aboveTop = CameraMath::ScreenToWorldPoint(list.camera, size, {size.x / 2, -40, 6});
    const Color colours[] = {Color::Red(),   Color::Green(), Color::White(),
                             Color::White(), Color::White(), Color::Red()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Vector3 at = i + 1 == std::size(cases) ? aboveTop : cases[i].position;
        float scale = i + 1 == std::size(cases) ? 1.0f : cases[i].scale;
        list.AddMesh(MeshKind::Sphere, Matrix4x4::TRS(at, Quaternion::Identity(), {scale, scale, scale}),
                     {colours[i], kNoTexture, false});
    }
    Image image = Render();
    const GlRenderer::Stats& stats = window->Renderer().LastStats();

    int drawn = 0;
    for (const Case& c : cases)
        drawn += c.drawn ? 1 : 0;
    EXPECT_EQ(stats.culled, static_cast<int>(std::size(cases)) - drawn);
    EXPECT_EQ(stats.drawCalls, 1) << "one sphere mesh at one size on screen: one draw";
    auto pixel = [&](Vector3 world) {
        Vector3 p = CameraMath::WorldToScreenPoint(list.camera, size, world);
        return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(Reddish(pixel({-1, 0, 5.5f}))) << cases[0].name;
    Color right = pixel({1, 0, 5.5f});
    EXPECT_TRUE(right.g > 0.6f && right.r < 0.35f) << cases[1].name;
    // Its lower rim shows along the top edge, turned from the light, so darker.
    Color top = image.GetPixel(static_cast<int>(size.x / 2), 10);
    EXPECT_TRUE(top.r > 0.5f && top.g < 0.2f && top.b < 0.2f) << cases[5].name;
}

namespace {

// Quads of `texture` in a grid of cards under a clip that cuts some rows away: what a scroll
// view of pictures with names submits.
void AddCardGrid(RenderList& list, const std::vector<TextureId>& pictures, float top, bool clip) {
    if (clip)
        list.PushClip({20, 200, 500, 560});
    for (int i = 0; i < 24; ++i) {
        float x = 30 + static_cast<float>(i % 4) * 125, y = top + static_cast<float>(i / 4) * 170;
        list.AddRect({x, y, 110, 150}, Color::White().WithAlpha(0.9f));
        list.AddRect({x + 10, y + 10, 90, 90}, Color::White(),
                     pictures[static_cast<size_t>(i) % pictures.size()]);
        UiText name;
        name.text = "Card " + std::to_string(i);
        name.rect = {x, y + 105, 110, 40};
        name.color = Color::Black();
        name.settings.fontSize = 22;
        name.settings.alignment = TextAlignment::MiddleCenter;
        list.AddText(name);
    }
    if (clip)
        list.PopClip();
}

}  // namespace

// Batching 2D items by texture and leaving out what cannot show must not change a pixel: each
// scene is drawn in list order and batched, and the two pictures are the same.
TEST_F(GlfwWindowTest, BatchedInterfaceDrawsTheSamePixelsAsListOrder) {
    std::vector<TextureId> pictures;
    for (Color c : {Color::Red(), Color::Green(), Color(0.9f, 0.6f, 0.1f), Color(0.5f, 0.2f, 0.8f)}) {
        Image picture(8, 8, c);
        picture.SetPixel(0, 0, Color::Clear());  // a soft corner, so blending order would show
        pictures.push_back(TextureRegistry::Default().Register(picture));
    }
    struct Scene {
        const char* name;
        std::function<void(RenderList&)> fill;
    };
    const Scene scenes[] = {
        {"a grid of cards in a clip, scrolled", [&](RenderList& l) { AddCardGrid(l, pictures, 150, true); }},
        {"a grid of cards without a clip", [&](RenderList& l) { AddCardGrid(l, pictures, -400, false); }},
        {"overlapping quads alternating textures",
         [&](RenderList& l) {
             for (int i = 0; i < 40; ++i)
                 l.AddRect({100 + static_cast<float>(i) * 7, 300 + static_cast<float>(i % 5) * 9, 60, 60},
                           Color::White().WithAlpha(0.6f), pictures[static_cast<size_t>(i) % 2]);
         }},
        {"turned quads and nested clips",
         [&](RenderList& l) {
             l.PushClip({50, 50, 400, 400});
             for (int i = 0; i < 12; ++i) {
                 UiQuad q;
                 q.rect = {40 + static_cast<float>(i) * 35, 60 + static_cast<float>(i) * 30, 80, 40};
                 q.rotation = static_cast<float>(i) * 17;
                 q.texture = pictures[static_cast<size_t>(i) % 3];
                 q.color = Color::White().WithAlpha(0.7f);
                 l.AddQuad(q);
                 if (i == 5)
                     l.PushClip({100, 100, 200, 500});
             }
             l.PopClip();
             l.PopClip();
             l.AddRect({-100, 1200, 50, 50}, Color::Red());  // wholly off screen
         }},
    };
    for (const Scene& scene : scenes) {
        list.Clear();
        scene.fill(list);
        window->Renderer().SetUiBatching(false);
        Image inOrder = Render();
        int inOrderDraws = window->Renderer().LastStats().drawCalls;
        window->Renderer().SetUiBatching(true);
        Image batched = Render();
        int batchedDraws = window->Renderer().LastStats().drawCalls;
        EXPECT_LE(batchedDraws, inOrderDraws) << scene.name;
        int differing = 0;
        for (int y = 0; y < inOrder.Height(); ++y)
            for (int x = 0; x < inOrder.Width(); ++x)
                differing += inOrder.GetPixel(x, y) != batched.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << scene.name;
    }
    // The clipped grid: cards share the batches of their textures (six: white, four pictures and
    // the glyph page), rows outside are not drawn.
    list.Clear();
    AddCardGrid(list, pictures, 150, true);
    Render();
    const GlRenderer::Stats& stats = window->Renderer().LastStats();
    EXPECT_LE(stats.drawCalls, 2 * 6);
    EXPECT_GT(stats.uiCulled, 0);
    for (TextureId picture : pictures)
        TextureRegistry::Default().Release(picture);
}

// Meshes without a picture skip reading one, boxes are lit per face and boxes on which no
// highlight can show are drawn without it; none of it may change the picture beyond rounding.
// Each scene is drawn with every mesh lit per pixel and reading its picture, then with the
// shortcuts, and the two are compared channel by channel.
TEST_F(GlfwWindowTest, MeshShaderShortcutsDrawThePictureOfPerPixelLighting) {
    Image soft(8, 8, Color(0.9f, 0.7f, 0.2f));
    soft.SetPixel(3, 3, Color::Clear());
    soft.SetPixel(4, 4, Color(0.2f, 0.3f, 1.0f, 0.5f));
    TextureId picture = TextureRegistry::Default().Register(soft);
    auto box = [&](Vector3 at, Vector3 turn, Vector3 scale, Color colour, TextureId texture = kNoTexture,
                   bool unlit = false) {
        list.AddMesh(MeshKind::Box, Matrix4x4::TRS(at, Quaternion::Euler(turn), scale),
                     {colour, texture, unlit});
    };
    struct Scene {
        const char* name;
        std::function<void()> fill;
        int litPerFace;        // items that leave the per-pixel shader: boxes seen from outside
        bool highlightOnABox;  // the highlight shows on a box, so its per-face form is exercised
    };
    const Scene scenes[] = {
        {"boxes facing the light, turned, stretched, with a picture and blended",
         [&] {
             list.light.direction = {0, 0, 1};
             box({0, 0, 6}, {}, {1.2f, 1.2f, 1.2f}, Color(0.8f, 0.2f, 0.2f));
             box({-1.3f, 1.6f, 7}, {20, 35, 10}, {1.5f, 0.6f, 1}, Color(0.2f, 0.7f, 0.3f));
             box({1.3f, -1.8f, 6.5f}, {-15, 25, 0}, {1, 1, 1}, Color::White(), picture);
             box({0.3f, 2.5f, 5}, {0, 20, 0}, {1, 1, 1}, Color(0.3f, 0.4f, 0.9f, 0.6f));
         },
         4, true},
        {"a ground and tiles seen from above under a slanting light",
         [&] {
             list.light.direction = {0.3f, -1, 0.6f};
             list.camera.position = {0, 8, -4};
             list.camera.rotation = Quaternion::Euler(55, 0, 0);
             box({0, -0.1f, 6}, {}, {30, 0.2f, 30}, Color(0.6f, 0.85f, 0.5f));
             for (int i = 0; i < 6; ++i)
                 box({static_cast<float>(i % 3) * 1.4f - 1.4f, 0.15f, 5 + static_cast<float>(i / 3) * 1.6f},
                     {0, static_cast<float>(i) * 8, 0}, {1.1f, 0.3f, 1.4f}, Color::White(),
                     i % 2 ? picture : kNoTexture);
         },
         7, false},
        {"round shapes, a mirrored box, a card from behind and unlit items",
         [&] {
             list.light.direction = Vector3{-0.4f, -0.5f, 1}.Normalized();
             list.AddMesh(MeshKind::Sphere, Matrix4x4::TRS({-1, 1.5f, 6}, {}, {1.4f, 1.4f, 1.4f}),
                          {Color(0.9f, 0.5f, 0.2f), kNoTexture, false});
             list.AddMesh(MeshKind::Capsule,
                          Matrix4x4::TRS({1, 1.5f, 6}, Quaternion::Euler(0, 0, 30), {0.8f, 0.8f, 0.8f}),
                          {Color::White(), picture, false});
             list.AddMesh(MeshKind::Cone, Matrix4x4::TRS({-1.2f, -0.5f, 6}, {}, {1, 1, 1}),
                          {Color(0.3f, 0.6f, 0.9f), kNoTexture, false});
             box({1.2f, -0.5f, 6}, {10, 30, 0}, {-1, 1, 1}, Color(0.7f, 0.7f, 0.2f));
             list.AddMesh(MeshKind::Quad,
                          Matrix4x4::TRS({0, -2.2f, 6}, Quaternion::Euler(0, 160, 0), {1.5f, 1, 1}),
                          {Color::White(), picture, false});
             list.AddMesh(MeshKind::Sphere, Matrix4x4::TRS({-1, 3.4f, 7}, {}, {1, 1, 1}),
                          {Color::White(), picture, true});
             box({1, 3.4f, 7}, {0, 30, 0}, {1, 1, 1}, Color(0.5f, 0.2f, 0.6f), kNoTexture, true);
         },
         0, false},
    };
    for (const Scene& scene : scenes) {
        list.Clear();
        list.camera = {};
        scene.fill();
        window->Renderer().SetShaderShortcuts(false);
        Image perPixel = Render();
        int perPixelItems = window->Renderer().LastStats().litPerPixel;
        window->Renderer().SetShaderShortcuts(true);
        Image shortcut = Render();

        int shortcutItems = window->Renderer().LastStats().litPerPixel;
        EXPECT_EQ(perPixelItems - shortcutItems, scene.litPerFace) << scene.name;

        const std::vector<uint8_t>& a = perPixel.Pixels();
        const std::vector<uint8_t>& b = shortcut.Pixels();
        ASSERT_EQ(a.size(), b.size());
        int largest = 0, drawn = 0, highlit = 0;
        for (size_t i = 0; i < a.size(); ++i)
            largest = std::max(largest, std::abs(a[i] - b[i]));
        for (int y = 0; y < perPixel.Height(); ++y)
            for (int x = 0; x < perPixel.Width(); ++x) {
                Color c = perPixel.GetPixel(x, y);
                drawn += !Near(c, Color::Blue(), 0.01f);
                highlit += c.r > 0.8f && c.g > 0.3f && c.b > 0.3f && c.g < 0.6f;  // the red box's highlight
            }
        EXPECT_LE(largest, 1) << scene.name << ": channels differ by more than rounding";
        EXPECT_GT(drawn, perPixel.Width() * perPixel.Height() / 20) << scene.name;
        if (scene.highlightOnABox) {
            EXPECT_GT(highlit, 0) << scene.name << ": the red box shows no highlight";
        }
    }
    TextureRegistry::Default().Release(picture);
}

// A box goes without its highlight only where the highlight, as the per-face shader spreads it
// across each triangle, stays below half a colour step on every part of the box in view.
TEST_F(GlfwWindowTest, BoxesGoWithoutTheHighlightOnlyWhereItCannotShow) {
    struct Case {
        const char* name;
        Vector3 light;
        Vector3 at, scale;
        bool withoutHighlight;
    };
    const Case cases[] = {
        {"facing the light head on", {0, 0, 1}, {0, 0, 6}, {1, 1, 1}, false},
        {"lit from above, seen from the front", {0, -1, 0}, {0, 0, 6}, {1, 1, 1}, true},
        // The highlight's cosine reaches 0.99 at the far corner, well out of view to the right;
        // across the part in view it stays near 0.85.
        {"reaching far out of view, its highlight only out there",
         {-2, 0, 1},
         {14.5f, 0, 6},
         {31, 1, 1},
         true},
        {"lit from the side, the highlight at the edge of the view", {-1, 0, 1}, {0, 0, 6}, {3, 3, 1}, false},
    };
    for (const Case& c : cases) {
        list.Clear();
        list.light.direction = c.light.Normalized();
        list.AddMesh(MeshKind::Box, Matrix4x4::TRS(c.at, {}, c.scale),
                     {Color(0.5f, 0.5f, 0.5f), kNoTexture, false});
        window->Renderer().SetShaderShortcuts(false);
        Image perPixel = Render();
        window->Renderer().SetShaderShortcuts(true);
        Image shortcut = Render();
        EXPECT_EQ(window->Renderer().LastStats().withoutHighlight, c.withoutHighlight ? 1 : 0) << c.name;
        int largest = 0;
        for (size_t i = 0; i < perPixel.Pixels().size(); ++i)
            largest = std::max(largest, std::abs(perPixel.Pixels()[i] - shortcut.Pixels()[i]));
        EXPECT_LE(largest, 1) << c.name;
    }
}

// A glyph first drawn after others goes up alone (its rectangle of the atlas page), and the page
// then holds the earlier glyphs and the new one as a page uploaded whole would.
TEST_F(GlfwWindowTest, ANewGlyphUploadsOnlyItsRectangleAndKeepsTheOthers) {
    UiText first;
    first.text = "Pelotrix";
    first.rect = {20, 100, 500, 120};
    first.color = Color::White();
    first.settings.fontSize = 93;  // a size no other test draws at, so every glyph is new
    list.AddText(first);
    Image before = Render();
    UiText later = first;
    later.text = "Wq";
    later.rect = {20, 300, 500, 120};
    list.AddText(later);
    Image after = Render();
    const GlRenderer::Stats& stats = window->Renderer().LastStats();
    EXPECT_GT(stats.uploadedPixels, 0);
    EXPECT_LT(stats.uploadedPixels, Font::kPageSize * Font::kPageSize / 16) << "not the whole page";
    for (int y = 100; y < 220; ++y)
        for (int x = 0; x < 540; ++x)
            ASSERT_EQ(before.GetPixel(x, y), after.GetPixel(x, y)) << "earlier glyphs at " << x << "," << y;

    // A renderer of its own takes every page whole: the same picture.
    GlRenderer fresh;
    fresh.Draw(list, static_cast<int>(size.x), static_cast<int>(size.y));
    EXPECT_GE(fresh.LastStats().uploadedPixels, Font::kPageSize * Font::kPageSize);
    Image whole = fresh.ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y));
    int differing = 0, inked = 0;
    for (int y = 0; y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x) {
            differing += whole.GetPixel(x, y) != after.GetPixel(x, y);
            inked += y >= 300 && y < 420 && after.GetPixel(x, y).r > 0.5f;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 300) << "the new glyphs show";
}

// Once a window is open, large blocks come from the heap and freed memory stays with it, so the
// GL driver's per-frame scratch memory costs no system calls.
TEST_F(GlfwWindowTest, TheHeapKeepsWhatItGrewTo) {
    size_t mapped = mallinfo2().hblks;
    constexpr size_t kBlock = 8 << 20;  // far above glibc's usual 128 kB mapping threshold
    auto* block = static_cast<volatile char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    block[0] = 1;
    block[kBlock - 1] = 1;
    EXPECT_EQ(mallinfo2().hblks, mapped) << "the block was mapped on its own";
    size_t arena = mallinfo2().arena;
    std::free(const_cast<char*>(block));
    EXPECT_EQ(mallinfo2().arena, arena) << "the heap was trimmed back";
}
