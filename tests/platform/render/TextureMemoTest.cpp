#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {
namespace {

// A recipe that counts its drawings and paints its own colour, so pictures can be told apart.
struct Recipe {
    Color color;
    int drawn = 0;
    Image operator()() {
        ++drawn;
        return Image(4, 4, color);
    }
};

TEST(TextureMemo, AKeyIsDrawnOnceAndEachKeyHasItsOwnPicture) {
    TextureRegistry registry;
    Recipe red{Color::FromRgb(0xFF0000)}, blue{Color::FromRgb(0x0000FF)};
    TextureId first = registry.Memo("swatch:red", [&] { return red(); });
    EXPECT_EQ(registry.Memo("swatch:red", [&] { return red(); }), first);
    EXPECT_EQ(red.drawn, 1);

    TextureId other = registry.Memo("swatch:blue", [&] { return blue(); });
    EXPECT_NE(other, first);
    EXPECT_EQ(blue.drawn, 1);
    EXPECT_EQ(registry.Find(first)->image.GetPixel(0, 0), red.color);
    EXPECT_EQ(registry.Find(other)->image.GetPixel(0, 0), blue.color);
    EXPECT_EQ(registry.MemoCount(), 2u);
    EXPECT_EQ(registry.MemoCount("swatch:b"), 1u);
    EXPECT_EQ(registry.MemoCount("badge:"), 0u);
}

TEST(TextureMemo, AReleasedPictureIsDrawnAgainAndItsNeighboursStay) {
    TextureRegistry registry;
    Recipe red{Color::FromRgb(0xFF0000)}, blue{Color::FromRgb(0x0000FF)};
    TextureId released = registry.Memo("swatch:red", [&] { return red(); });
    TextureId kept = registry.Memo("swatch:blue", [&] { return blue(); });
    registry.Release(released);
    EXPECT_EQ(registry.MemoCount(), 1u);
    TextureId again = registry.Memo("swatch:red", [&] { return red(); });
    EXPECT_NE(again, released);
    EXPECT_NE(registry.Find(again), nullptr);
    EXPECT_EQ(red.drawn, 2);
    EXPECT_EQ(registry.Memo("swatch:blue", [&] { return blue(); }), kept);
    EXPECT_EQ(blue.drawn, 1);
}

TEST(TextureMemo, APictureForLaterIsDrawnOnlyWhenResolvedAndOnlyOnce) {
    TextureRegistry registry;
    Recipe red{Color::FromRgb(0xFF0000)};
    TextureId id = registry.MemoLater("swatch:red", [&] { return red(); });
    EXPECT_EQ(registry.MemoLater("swatch:red", [&] { return red(); }), id);
    EXPECT_EQ(red.drawn, 0);
    ASSERT_NE(registry.Resolve(id), nullptr);
    registry.Resolve(id);
    EXPECT_EQ(red.drawn, 1);
    // Either way of asking finds the same picture.
    EXPECT_EQ(registry.Memo("swatch:red", [&] { return red(); }), id);
    EXPECT_EQ(red.drawn, 1);
}

// The memo belongs to the engine's texture registry: a new engine draws its pictures anew, and
// an id from the old engine, which may well be a number the new registry hands out again, is
// never taken for the new engine's picture.
TEST(TextureMemo, EachEngineDrawsItsOwnPictures) {
    Recipe red{Color::FromRgb(0xFF0000)};
    TextureId old = kNoTexture;
    {
        Engine engine;
        TextureRegistry::Default().Register(Image(2, 2));  // the old picture is not the first id
        old = TextureRegistry::Default().Memo("swatch:red", [&] { return red(); });
    }
    Engine engine;
    TextureRegistry& registry = TextureRegistry::Default();
    EXPECT_EQ(registry.MemoCount(), 0u);
    for (TextureId id = 1; id <= old; ++id)
        registry.Register(Image(2, 2, Color::FromRgb(0x00FF00)));
    ASSERT_NE(registry.Find(old), nullptr);  // the same number, now another picture
    TextureId fresh = registry.Memo("swatch:red", [&] { return red(); });
    EXPECT_EQ(red.drawn, 2);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(registry.Find(fresh)->image.GetPixel(0, 0), red.color);
}

}  // namespace
}  // namespace Pelotrix
