/*
 * Checks the software image's drawing and PNG output, and the registry that keeps images under ids
 * with versions. The image tests draw shapes and read single pixels back at places where coverage
 * can be worked out. The registry tests follow a picture through registering, editing, replacing
 * and releasing: a changed version tells a holder that its copy is old, and ChangedSince tells it
 * which part to take. Pictures registered for later add one more step, since their pixels exist
 * only after Resolve or Edit has asked for them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"

using namespace Pelotrix;

TEST(Image, ShapesCoverTheirPixels) {
    Image image(40, 40, Color::Clear());
    image.FillRect(2, 2, 10, 10, Color::Red());
    // The last two arguments are width and height, so the rectangle covers pixels 2 to 11 and 12
    // is the first one outside.
    EXPECT_EQ(image.GetPixel(2, 2), Color::Red());
    EXPECT_EQ(image.GetPixel(11, 11), Color::Red());
    EXPECT_EQ(image.GetPixel(12, 12).a, 0);  // whole-pixel rectangles have hard edges

    image.FillCircle(28, 28, 7.5f, Color::Blue());
    EXPECT_EQ(image.GetPixel(28, 28), Color::Blue());
    EXPECT_EQ(image.GetPixel(28, 37).a, 0);
    // Pixel centres lie at half coordinates, so this one is at 35.5, 28.5, about 7.52 from the
    // circle's centre and thus almost on the radius of 7.5.
    float edge = image.GetPixel(35, 28).a;  // the rim pixel is half covered
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);

    // Out-of-range reads and writes are ignored, not faults.
    image.SetPixel(-1, 5, Color::Red());
    image.FillCircle(-100, -100, 3, Color::Red());
    EXPECT_EQ(image.GetPixel(100, 0), Color::Clear());
}

TEST(Image, AtopPaintsOnlyInsideTheShape) {
    Image egg(64, 64, Color::Clear());
    egg.FillEllipse(32, 32, 20, 28, Color::White());
    egg.Stripes(Color::Red(), 4, 8, 30, Image::Blend::Atop);
    egg.Spots(Color::Green(), 20, 2, 5, 7, Image::Blend::Atop);
    int coloured = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color c = egg.GetPixel(x, y);
            // The distance from the centre in units of the ellipse's radii, measured at the
            // pixel's centre: 1 is the rim. Pixels between 0.95 and 1.1 are left unchecked,
            // because smoothing gives the rim partial alpha. Pixel 51, 32 gives 19.5 / 20 = 0.975
            // and is skipped.
            float k = std::hypot((x + 0.5f - 32) / 20, (y + 0.5f - 32) / 28);
            if (k > 1.1f) {
                EXPECT_EQ(c.a, 0);
            } else if (k < 0.95f) {
                EXPECT_EQ(c.a, 1);
                // White has full blue while red and green have none, so low blue shows that a
                // stripe or spot landed here. Without this count the test would pass even if
                // nothing had been painted.
                coloured += c.b < 0.5f;  // red or green painted over the white
            }
        }
    EXPECT_GT(coloured, 100);
}

TEST(Image, SpotsFollowTheirSeedAndGradientsTheirEnds) {
    Image a(32, 32), b(32, 32), c(32, 32);
    a.Spots(Color::Black(), 6, 2, 4, 11);
    b.Spots(Color::Black(), 6, 2, 4, 11);
    c.Spots(Color::Black(), 6, 2, 4, 12);
    // The last argument of Spots is the seed: equal seeds must give identical pixels, and 11
    // against 12 must differ.
    EXPECT_EQ(a.Pixels(), b.Pixels());
    EXPECT_NE(a.Pixels(), c.Pixels());

    Image g(100, 10);
    g.LinearGradient(Color::Black(), Color::White(), 0);
    // Angle 0 runs from left to right. The value follows the pixel's centre, so pixel 50 of 100 is
    // at 0.505, within the tolerance around one half.
    EXPECT_LT(g.GetPixel(0, 5).r, 0.02f);
    EXPECT_GT(g.GetPixel(99, 5).r, 0.98f);
    EXPECT_NEAR(g.GetPixel(50, 5).r, 0.5f, 0.02f);
}

TEST(Image, WritesPng) {
    Image image(8, 4, Color::Green());
    std::string path = (std::filesystem::temp_directory_path() / "pelotrix_image_test.png").string();
    ASSERT_TRUE(image.WritePng(path));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());
    // Both failures are reported by the return value: a folder that cannot be written to, and an
    // image without pixels.
    EXPECT_FALSE(image.WritePng("/nonexistent-dir/x.png"));
    EXPECT_FALSE(Image().WritePng(path));
}

TEST(TextureRegistry, VersionsTrackEdits) {
    TextureRegistry registry;
    TextureId a = registry.Register(Image(2, 2));
    TextureId b = registry.Register(Image(4, 4));
    EXPECT_NE(a, kNoTexture);
    EXPECT_NE(a, b);
    uint64_t generation = registry.Generation();
    uint64_t version = registry.Find(a)->version;
    EXPECT_TRUE(registry.Update(a, Image(3, 3)));
    EXPECT_GT(registry.Find(a)->version, version);
    EXPECT_EQ(registry.Find(a)->image.Width(), 3);
    // Edit alone does not raise the version; Touch does. A picture starts at version 1, so one
    // edit followed by one Touch gives 2.
    registry.Edit(b)->SetPixel(0, 0, Color::Red());
    registry.Touch(b);
    EXPECT_EQ(registry.Find(b)->version, 2u);
    EXPECT_GT(registry.Generation(), generation);
    registry.Release(a);
    EXPECT_EQ(registry.Find(a), nullptr);
    EXPECT_FALSE(registry.Update(a, Image(1, 1)));
    EXPECT_EQ(registry.Find(kNoTexture), nullptr);
    EXPECT_NE(registry.Register(Image(1, 1)), a);  // ids are not reused
}

// A copy of a picture taken at some version learns what it lacks: the rectangles edited since,
// or that it must take the picture whole.
TEST(TextureRegistry, ChangedRectanglesSinceAVersion) {
    TextureRegistry registry;
    TextureId id = registry.Register(Image(64, 32));
    // An empty rectangle means the copy is up to date, while nullopt means no partial update will
    // do and the picture must be taken whole. Callers have to tell the two apart.
    EXPECT_EQ(registry.ChangedSince(id, 1), PixelRect{}) << "nothing changed yet";
    registry.Touch(id, {2, 3, 4, 5});      // version 2
    registry.Touch(id, {30, 10, 40, 40});  // version 3, clamped to the picture
    // Rectangles are x, y, width and height. The first spans x 2 to 6 and y 3 to 8, the second is
    // cut to x 30 to 64 and y 10 to 32, and the box around both is 62 wide and 29 high.
    EXPECT_EQ(registry.ChangedSince(id, 1), (PixelRect{2, 3, 62, 29}));
    EXPECT_EQ(registry.ChangedSince(id, 2), (PixelRect{30, 10, 34, 22}));
    EXPECT_EQ(registry.ChangedSince(id, 3), PixelRect{});
    EXPECT_EQ(registry.ChangedSince(id, 4), std::nullopt) << "a version that never was";

    registry.Touch(id);  // version 4: all of it
    EXPECT_EQ(registry.ChangedSince(id, 3), std::nullopt);
    EXPECT_EQ(registry.ChangedSince(id, 4), PixelRect{});
    registry.Touch(id, {0, 0, 1, 1});
    // The size is unchanged, yet replacing the picture still forces a whole copy.
    EXPECT_TRUE(registry.Update(id, Image(64, 32)));
    EXPECT_EQ(registry.ChangedSince(id, 5), std::nullopt) << "replaced since";

    // Past what is remembered, an old copy is taken whole and a recent one still in parts.
    uint64_t old = registry.Find(id)->version;
    // The loop runs once more than the registry remembers, so the change right after the old
    // version is forgotten. The remainder keeps x inside the 64 wide picture.
    for (size_t i = 0; i <= TextureRegistry::kRememberedChanges; ++i)
        registry.Touch(id, {static_cast<int>(i % 60), 1, 1, 1});
    uint64_t now = registry.Find(id)->version;
    EXPECT_EQ(registry.ChangedSince(id, old), std::nullopt);
    // The last pass has i equal to kRememberedChanges, which this expectation takes to be 64,
    // giving x 4. Changing that constant means changing this number too.
    EXPECT_EQ(registry.ChangedSince(id, now - 1), (PixelRect{static_cast<int>(64 % 60), 1, 1, 1}));
    EXPECT_EQ(registry.ChangedSince(kNoTexture, 1), std::nullopt);
}

// A picture registered for later is drawn once, when its pixels are first needed.
TEST(TextureRegistry, APictureRegisteredForLaterIsDrawnWhenFirstNeeded) {
    TextureRegistry registry;
    int drawn = 0;
    TextureId id = registry.RegisterLater([&] {
        ++drawn;
        return Image(4, 2, Color::Red());
    });
    ASSERT_NE(registry.Find(id), nullptr);
    // Find shows the entry without drawing it, so its image can be empty; code that needs pixels
    // has to call Resolve.
    EXPECT_TRUE(registry.Find(id)->image.Empty());
    EXPECT_EQ(drawn, 0);
    const TextureRegistry::Entry* entry = registry.Resolve(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->image.Width(), 4);
    EXPECT_EQ(entry->image.GetPixel(3, 1), Color::Red());
    registry.Resolve(id);
    EXPECT_EQ(drawn, 1);

    // Edited or replaced before it was ever drawn: the drawing is not needed any more.
    TextureId edited = registry.RegisterLater([&] { return Image(2, 2, Color::Green()); });
    // Edit must hand out the finished drawing, not a blank image, so that changes are made on top
    // of it.
    EXPECT_EQ(registry.Edit(edited)->GetPixel(0, 0), Color::Green());
    // This drawing counts itself, so the unchanged count below proves that Update discarded it
    // without running it.
    TextureId replaced = registry.RegisterLater([&] {
        ++drawn;
        return Image(2, 2);
    });
    EXPECT_TRUE(registry.Update(replaced, Image(1, 1, Color::Blue())));
    EXPECT_EQ(registry.Resolve(replaced)->image.Width(), 1);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(registry.Resolve(kNoTexture), nullptr);
}
