#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/RenderDemoScene.h"
#include "platform/window/GlfwWindow.h"

using namespace Pelotrix;

namespace {

class GlfwWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlfwWindow::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        WindowSettings settings;
        settings.vsync = false;
        window = std::make_unique<GlfwWindow>(settings);
    }

    std::unique_ptr<GlfwWindow> window;
};

}  // namespace

TEST_F(GlfwWindowTest, DemoSceneScreenshot) {
    App::RenderDemoScene scene;
    RenderList list;
    for (int i = 0; i < 70; ++i) scene.Step(1 / 60.0f);
    scene.Fill(list, window->FramebufferSize());
    window->Draw(list);
    std::string path = (std::filesystem::temp_directory_path() / "pelotrix_render_demo.png").string();
    ASSERT_TRUE(window->Screenshot(path));
    window->SwapBuffers();
    std::printf("%s\n%s\n", window->RendererName().c_str(), path.c_str());
}
