/*
 * Draws a development scene in a real window and checks the pixels that come out, the render list
 * behind them, and the way window events travel into the engine. DevEngine builds a loaded engine
 * with or without a window, and the tests step it a set number of frames before reading results
 * back. Screen, Random, Graphics and Input are reached through static calls, so DevEngine sets the
 * size and seed afresh for each engine. Where no display is available, the fixture skips its
 * tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/DevScene3D.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/GlfwWindow.h"
#include "platform/window/WindowBackend.h"

using namespace Pelotrix;

namespace {

constexpr int kDevScene = 100;

// The callbacks below have no link to the test that added the component, so they record here.
// SetUp empties the list to keep one test's entries out of the next.
std::vector<std::string> calls;

class Lifecycle : public Component {
protected:
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
    void OnDestroy() override { calls.push_back("destroy"); }
};

// An engine on the manual clock showing the development scene, headless or in a window.
std::unique_ptr<Engine> DevEngine(bool window) {
    // Size and seed are static and outlive an engine. Setting both here makes two engines built
    // one after the other start alike, which the list comparison further down depends on.
    Screen::SetSize(540, 1170);
    Random::Seed(11);
    std::unique_ptr<Backend> backend;
    // Without a window the pointer stays null, and the engine is given no window backend.
    if (window) {
        WindowSettings settings;
        settings.vsync = false;
        settings.resizable = false;
        backend = std::make_unique<WindowBackend>(settings);
    }
    auto engine = std::make_unique<Engine>(nullptr, std::move(backend));
    Graphics::Attach(*engine);
    Input::Attach(*engine);
    engine->RegisterScene(kDevScene, Content::BuildDevScene3D);
    engine->LoadSceneNow(kDevScene);
    return engine;
}

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so no window
        // is opened.
        if (!GlfwWindow::DisplayAvailable())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        calls.clear();
    }
    // The cast is unchecked and holds only for an engine built by DevEngine(true).
    static WindowBackend& Window(Engine& engine) { return static_cast<WindowBackend&>(engine.backend()); }
};

// Direction of a colour, free of how brightly it is lit.
Vector3 Chroma(Color c) {
    // Scaling drops out: (0.2, 0.4, 0.4) and the twice as bright (0.4, 0.8, 0.8) both become about
    // (0.33, 0.67, 0.67). Alpha is ignored.
    return Vector3{c.r, c.g, c.b}.Normalized();
}

// The name of the candidate whose chroma is nearest to the pixel's.
std::string Nearest(Color pixel, const std::vector<std::pair<std::string, Color>>& candidates) {
    // Normalised colours lie at most 2 apart, so the first candidate always beats the starting
    // distance. A tie keeps the earlier candidate, and an empty list gives an empty name.
    std::string best;
    float bestDistance = 1e9f;
    for (const auto& [name, color] : candidates) {
        float d = Vector3::Distance(Chroma(pixel), Chroma(color));
        if (d < bestDistance)
            bestDistance = d, best = name;
    }
    return best;
}

TEST_F(WindowBackendTest, DrawsTheDevelopmentSceneWhereItsShapesAre) {
    auto engine = DevEngine(true);
    WindowBackend& backend = Window(*engine);
    // Before the first frame there is no picture to save, so the call must report failure.
    EXPECT_FALSE(backend.Screenshot((std::filesystem::temp_directory_path() / "none.png").string()));
    engine->RunFrames(40);
    EXPECT_EQ(backend.framesDrawn(), 40);
    Image image = backend.Capture();
    ASSERT_EQ(image.Width(), 540);
    ASSERT_EQ(image.Height(), 1170);

    std::vector<std::pair<std::string, Color>> candidates = {{"sky", Color::FromRgb(0x9BD3F0)}};
    const char* shapes[] = {"DevFloor", "DevBox", "DevSphere", "DevCylinder", "DevCapsule", "DevCone"};
    // Colours are read from the live materials, so recolouring a shape needs no change here as
    // long as the hues stay distinguishable.
    for (const char* name : shapes)
        candidates.push_back(
            {name, engine->scene().FindActiveByName(name)->GetComponent<MeshRenderer>()->material.color});

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const char* name : shapes) {
        SCOPED_TRACE(name);
        Vector3 centre = engine->scene().FindActiveByName(name)->transform().position();
        if (std::string(name) == "DevFloor")
            centre = {0, 0, -1.5f};  // the floor's top, in front of the shapes
        Vector3 screen = camera->WorldToScreenPoint(centre);
        // A point behind the camera has no meaningful pixel, so the test stops before sampling
        // one.
        ASSERT_GT(screen.z, 0);
        Color pixel = image.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_EQ(Nearest(pixel, candidates), name);
    }
    EXPECT_EQ(Nearest(image.GetPixel(270, 20), candidates), "sky");

    // The title is drawn in its dark colour around its point.
    Vector3 title =
        camera->WorldToScreenPoint(engine->scene().FindActiveByName("DevTitle3D")->transform().position());
    // The box around the title is 241 by 61 pixels, 14701 in all; more than 200 dark ones, about
    // 1.4 percent, are enough to show that glyphs were drawn.
    int dark = 0;
    for (int y = -30; y <= 30; ++y)
        for (int x = -120; x <= 120; ++x) {
            Color c = image.GetPixel(static_cast<int>(title.x) + x, static_cast<int>(title.y) + y);
            dark += c.r < 0.3f && c.g < 0.3f && c.b < 0.35f ? 1 : 0;
        }
    EXPECT_GT(dark, 200);

    std::string path = (std::filesystem::temp_directory_path() / "pelotrix_dev_scene.png").string();
    ASSERT_TRUE(backend.Screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

// Values are compared exactly, without tolerance, which works only because both runs share the
// seed, size and frame count.
void ExpectSameLists(const RenderList& a, const RenderList& b) {
    EXPECT_EQ(a.clearColor, b.clearColor);
    EXPECT_EQ(a.camera.position, b.camera.position);
    EXPECT_EQ(a.camera.rotation, b.camera.rotation);
    EXPECT_EQ(a.camera.fieldOfView, b.camera.fieldOfView);
    EXPECT_EQ(a.light.direction, b.light.direction);
    EXPECT_EQ(a.ambient, b.ambient);
    // A size mismatch returns from this helper before the loop can index past the shorter list;
    // the calling test itself carries on.
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (size_t i = 0; i < a.meshes.size(); ++i) {
        SCOPED_TRACE("mesh " + std::to_string(i));
        EXPECT_EQ(a.meshes[i].mesh, b.meshes[i].mesh);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(a.meshes[i].model.m[k], b.meshes[i].model.m[k]);
        EXPECT_EQ(a.meshes[i].material.color, b.meshes[i].material.color);
        EXPECT_EQ(a.meshes[i].material.texture, b.meshes[i].material.texture);
    }
    ASSERT_EQ(a.billboards.size(), b.billboards.size());
    for (size_t i = 0; i < a.billboards.size(); ++i) {
        EXPECT_EQ(a.billboards[i].position, b.billboards[i].position);
        EXPECT_EQ(a.billboards[i].color, b.billboards[i].color);
        EXPECT_EQ(a.billboards[i].size, b.billboards[i].size);
    }
    ASSERT_EQ(a.texts3D.size(), b.texts3D.size());
    for (size_t i = 0; i < a.texts3D.size(); ++i) {
        EXPECT_EQ(a.texts3D[i].text, b.texts3D[i].text);
        EXPECT_EQ(a.texts3D[i].position, b.texts3D[i].position);
    }
}

TEST_F(WindowBackendTest, BuildsTheSameListAsTheHeadlessBackend) {
    // The list is kept in its own object because the first engine is destroyed at the end of the
    // inner scope, before the windowed one is built.
    RenderList headless;
    {
        auto engine = DevEngine(false);
        engine->RunFrames(45);
        headless = Graphics::LastFrame();
    }
    auto engine = DevEngine(true);
    engine->RunFrames(45);
    const RenderList& window = Graphics::LastFrame();
    // The counts make sure that the comparison below is not satisfied by two equally empty lists.
    EXPECT_EQ(window.meshes.size(), 8u);  // floor, five shapes, crate and spinner
    EXPECT_EQ(window.texts3D.size(), 1u);
    EXPECT_GT(window.billboards.size(), 20u);
    ExpectSameLists(headless, window);
}

TEST_F(WindowBackendTest, PassesInputFocusAndCloseToTheEngine) {
    auto engine = DevEngine(true);
    WindowBackend& backend = Window(*engine);
    GameObject& watcher = engine->scene().CreateObject("Watcher");
    watcher.AddComponent<Lifecycle>();
    engine->RunFrame();

    // A wrong size is planted so that the checks below pass only if the frame restores 540 by
    // 1170.
    Screen::SetSize(10, 10);
    // Focus is lost twice in one batch, yet the recorded calls must hold a single "blur": a repeat
    // of the current state triggers no callback.
    backend.Deliver({InputEvent::Focus(false), InputEvent::Focus(false),
                     InputEvent::Pointer(InputEventType::PointerDown, {100, 200})},
                    *engine);
    engine->RunFrame();  // the window's size comes back with the frame's input
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 1170);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    EXPECT_FALSE(engine->hasFocus());
    backend.Deliver({InputEvent::Focus(true), InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape)},
                    *engine);
    engine->RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "focus"}));

    EXPECT_FALSE(backend.ShouldClose());
    // The request takes effect on delivery, without a frame in between. RunUntilClosed relies on
    // it, since nothing else here would end its run.
    backend.Deliver({InputEvent::CloseRequested()}, *engine);
    EXPECT_TRUE(backend.ShouldClose());
    // Closing ends the run as the application ends: quit callbacks, then every object destroyed.
    engine->RunUntilClosed();
    EXPECT_FALSE(engine->isRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "focus", "quit", "destroy"}));
}

}  // namespace
