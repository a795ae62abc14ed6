// The gallery drawn in a real window: every kind must show as a picture of its own.
#ifdef PELOTRIX_HAS_WINDOW

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/art/Gallery.h"
#include "content/art/MonsterDesign.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/window/GlfwWindow.h"
#include "platform/window/WindowBackend.h"

namespace Pelotrix::Content::Art {
namespace {

constexpr int kGalleryIndex = 900;  // registered by this test only

// Colour values in a flat list, three per pixel in the order red, green, blue.
struct Crop {
    std::vector<float> rgb;
};

// The square of the picture around a screen point, as colour values.
Crop CropAt(const Image& image, Vector3 screen, int half) {
    Crop crop;
    // The upper bounds are exclusive: half = 14 gives 28 by 28 pixels, which is 784 pixels or 2352
    // values.
    for (int y = -half; y < half; ++y)
        for (int x = -half; x < half; ++x) {
            Color c = image.GetPixel(static_cast<int>(screen.x) + x, static_cast<int>(screen.y) + y);
            crop.rgb.insert(crop.rgb.end(), {c.r, c.g, c.b});
        }
    return crop;
}

// Mean absolute difference per channel. Two crops that differ by 0.3 in red alone give 0.1. Both
// must have the same non-zero size, because a's length drives the loop and the division.
float Difference(const Crop& a, const Crop& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(a.rgb[i] - b.rgb[i]);
    return static_cast<float>(sum / a.rgb.size());
}

class GalleryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no window is opened without a
        // display.
        if (!GlfwWindow::DisplayAvailable())
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    // The screen size is static and would carry over to later tests. TearDown also runs after a
    // skip.
    void TearDown() override { Screen::SetSize(540, 1170); }
};

TEST_F(GalleryWindowTest, EveryKindShowsDifferentPixels) {
    Screen::SetSize(540, 1170);
    // A fixed seed makes whatever draws on Random repeat from run to run.
    Random::Seed(5);
    WindowSettings settings;
    // Without vsync the frames below need not wait for the display; a fixed window size keeps the
    // picture at the dimensions the checks expect.
    settings.vsync = false;
    settings.resizable = false;
    auto engine = std::make_unique<Engine>(nullptr, std::make_unique<WindowBackend>(settings));
    Graphics::Attach(*engine);
    engine->RegisterScene(kGalleryIndex, BuildGallery);
    engine->LoadSceneNow(kGalleryIndex);
    engine->RunFrames(30);
    // The cast is valid because this engine was constructed with a WindowBackend above.
    auto& backend = static_cast<WindowBackend&>(engine->backend());
    Image image = backend.Capture();
    ASSERT_EQ(image.Width(), 540);
    // The picture is written only when the variable is set, so ordinary runs leave no file behind.
    if (const char* path = std::getenv("PELOTRIX_GALLERY_PNG"))
        image.WritePng(path);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    std::vector<Crop> crops;
    for (MobType type : MonsterKinds()) {
        GameObject* model = engine->scene().FindActiveByName("Gallery_" + ToString(type) + "_Three");
        ASSERT_NE(model, nullptr) << ToString(type);
        // The model's position is at its feet; 0.7 higher puts the centre of the crop on the body.
        Vector3 screen = camera->WorldToScreenPoint(model->transform().position() + Vector3{0, 0.7f, 0});
        // A point behind the camera can still project to plausible x and y values, so depth is
        // checked first.
        ASSERT_GT(screen.z, 0);
        ASSERT_TRUE(screen.x >= 0 && screen.x < 540 && screen.y >= 0 && screen.y < 1170) << ToString(type);
        crops.push_back(CropAt(image, screen, 14));
    }
    Crop sky;
    // A crop filled with plain background, about (0.74, 0.88, 1.0). A model that failed to draw
    // would leave its crop close to this.
    sky.rgb.assign(crops[0].rgb.size(), 0);
    for (size_t i = 0; i < sky.rgb.size(); i += 3)
        sky.rgb[i] = 0xBD / 255.0f, sky.rgb[i + 1] = 0xE0 / 255.0f, sky.rgb[i + 2] = 0xFE / 255.0f;
    for (size_t i = 0; i < crops.size(); ++i) {
        EXPECT_GT(Difference(crops[i], sky), 0.05f) << ToString(MonsterKinds()[i]) << " is drawn";
        for (size_t j = i + 1; j < crops.size(); ++j)
            EXPECT_GT(Difference(crops[i], crops[j]), 0.04f)
                << ToString(MonsterKinds()[i]) << " and " << ToString(MonsterKinds()[j]);
    }
}

}  // namespace
}  // namespace Pelotrix::Content::Art

#endif
