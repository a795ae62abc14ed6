#include "content/art/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace Pelotrix::Content::Art {
namespace {

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
           std::abs(a.a - b.a) < 0.01f;
}

// How far from the centre, as a fraction of the side, the egg's shell reaches: the farthest
// pixel of the shell's cream colour or the spots' pink.
float EggReach(const Image& icon) {
    float reach = 0, half = icon.Width() / 2.0f;
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x) {
            Color c = icon.GetPixel(x, y);
            // The egg is far lighter than the backdrop and its glow.
            if (c.r > 0.8f && c.a > 0.99f)
                reach = std::max(reach, std::hypot(x + 0.5f - half, y + 0.5f - half) / icon.Width());
        }
    return reach;
}

TEST(AppIconTest, MaskableIconFillsTheSquareAndKeepsTheEggInTheSafeCircle) {
    for (int size : {48, 192, 512}) {
        SCOPED_TRACE(size);
        Image icon = DrawAppIcon(size, true);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        // Every mask cuts away some edge: the corners and the middle of each side are the
        // backdrop, fully opaque.
        for (auto [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}, {size / 2, 0}})
            EXPECT_TRUE(Near(icon.GetPixel(x, y), kLoadingBackdrop)) << x << "," << y;
        float reach = EggReach(icon);
        EXPECT_GT(reach, 0.2f) << "no egg";
        EXPECT_LT(reach, 0.4f) << "the egg leaves the safe circle";
    }
}

TEST(AppIconTest, PlainIconIsARoundedSquareOfTheBackdropWithTheEgg) {
    Image icon = DrawAppIcon(192, false);
    EXPECT_EQ(icon.GetPixel(0, 0).a, 0) << "corner not cut";
    EXPECT_EQ(icon.GetPixel(191, 191).a, 0) << "corner not cut";
    EXPECT_TRUE(Near(icon.GetPixel(96, 1), kLoadingBackdrop));
    EXPECT_TRUE(Near(icon.GetPixel(1, 96), kLoadingBackdrop));
    EXPECT_GT(EggReach(icon), 0.25f);
    if (const char* dir = std::getenv("PELOTRIX_ART_DIR")) {
        icon.WritePng(std::string(dir) + "/app-icon.png");
        DrawAppIcon(512, true).WritePng(std::string(dir) + "/app-icon-maskable.png");
    }
}

TEST(AppIconTest, EggIsThePictureOfTheLoadingScreenAtEverySize) {
    Image small = DrawLoadingEgg(200), large = DrawLoadingEgg(400);
    ASSERT_EQ(small.Width(), 160);
    ASSERT_EQ(large.Width(), 320);
    // The same picture: each pixel of the small egg matches the mean of its 2x2 block in the
    // large one.
    int differing = 0, shell = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) {
            Color a = small.GetPixel(x, y);
            Color b = (large.GetPixel(2 * x, 2 * y) + large.GetPixel(2 * x + 1, 2 * y) +
                       large.GetPixel(2 * x, 2 * y + 1) + large.GetPixel(2 * x + 1, 2 * y + 1)) *
                      0.25f;
            if (a.a > 0.99f)
                ++shell;
            if (std::abs(a.r - b.r) > 0.2f || std::abs(a.g - b.g) > 0.2f || std::abs(a.a - b.a) > 0.2f)
                ++differing;
        }
    EXPECT_GT(shell, 160 * 200 / 2);
    EXPECT_LT(differing, shell / 50);
}

TEST(AppIconTest, SizesOutOfRangeAreRefused) {
    EXPECT_THROW(DrawAppIcon(8, true), std::invalid_argument);
    EXPECT_THROW(DrawAppIcon(5000, false), std::invalid_argument);
    EXPECT_THROW(DrawLoadingEgg(0), std::invalid_argument);
    EXPECT_NO_THROW(DrawAppIcon(16, false));
}

}  // namespace
}  // namespace Pelotrix::Content::Art
