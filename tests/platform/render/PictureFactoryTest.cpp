/*
 * Draws pictures and reads single pixels back, so shape and colour are checked without stored
 * reference images. The static Draw functions return an Image at once, and the first tests probe
 * these for size, transparency, colour and refused sizes. The factory's own methods hand out
 * texture ids from a registry instead. There the tests follow a picture from registration through
 * its first painting to release, and check that equal requests share one id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/render/PictureFactory.h"

using namespace Pelotrix;

namespace {

// All four channels must differ by strictly less than the tolerance, alpha included, so a
// transparent pixel never matches an opaque colour. The default 0.06 allows about 15 steps of 255.
bool Near(Color actual, Color expected, float tolerance = 0.06f) {
    return std::abs(actual.r - expected.r) < tolerance && std::abs(actual.g - expected.g) < tolerance &&
           std::abs(actual.b - expected.b) < tolerance && std::abs(actual.a - expected.a) < tolerance;
}

// Pixel at a fraction of the picture's size.
Color At(const Image& image, float fx, float fy) {
    // The cast cuts the fraction off: 0.05 of 96 is 4.8 and reads pixel 4. Fractions must stay
    // below 1, since 1.0 would give the width itself, one past the last column.
    return image.GetPixel(static_cast<int>(fx * image.Width()), static_cast<int>(fy * image.Height()));
}

const Color kRed = Color::FromRgb(0xD62828);
const Color kWhite = Color::White();

TEST(PictureFactory, EachPictureHasItsShapeOnATransparentGround) {
    struct Probe {
        float x, y;
        // True wants alpha above 0.95 and false below 0.05. A half-covered edge pixel fails both,
        // so probes have to stay clear of the outlines.
        bool opaque;
    };
    struct Case {
        const char* name;
        // Held as a function so that the drawing runs inside the loop, under the trace with the
        // picture's name.
        std::function<Image()> draw;
        int width, height;
        std::vector<Probe> probes;
    };
    // The lock has transparent probes at 0.35 and 0.65 down its centre line, below an opaque one
    // at 0.24, so its openings must be real holes and not painted areas.
    const Case cases[] = {
        {"star",
         [] { return PictureFactory::DrawStar(kRed, 128); },
         128,
         128,
         {{0.5f, 0.55f, true},
          {0.5f, 0.1f, true},
          {0.2f, 0.15f, false},
          {0.8f, 0.15f, false},
          {0.5f, 0.95f, false}}},
        {"heart",
         [] { return PictureFactory::DrawHeart(kRed, 128); },
         128,
         128,
         {{0.25f, 0.34f, true},
          {0.75f, 0.34f, true},
          {0.5f, 0.6f, true},
          {0.5f, 0.86f, true},
          {0.5f, 0.1f, false},
          {0.1f, 0.85f, false},
          {0.9f, 0.85f, false}}},
        {"lock",
         [] { return PictureFactory::DrawLock(kRed, 128); },
         128,
         128,
         {{0.3f, 0.8f, true},
          {0.5f, 0.24f, true},
          {0.5f, 0.35f, false},
          {0.5f, 0.65f, false},
          {0.05f, 0.05f, false}}},
        {"coin",
         [] { return PictureFactory::DrawCoin(96); },
         96,
         96,
         {{0.5f, 0.5f, true}, {0.5f, 0.05f, true}, {0.04f, 0.04f, false}, {0.96f, 0.96f, false}}},
        {"card",
         [] { return PictureFactory::DrawCardFace(kRed, kWhite, Color::Black(), 120, 160); },
         120,
         160,
         {{0.5f, 0.5f, true}, {0.02f, 0.5f, true}, {0.0f, 0.0f, false}}},
        {"icon",
         [] { return PictureFactory::DrawRoundIcon(kRed, PictureSymbol::Plus, kWhite, 64); },
         64,
         64,
         {{0.5f, 0.5f, true}, {0.5f, 0.1f, true}, {0.05f, 0.05f, false}}},
        {"portrait",
         [] { return PictureFactory::DrawPortrait({}, 200); },
         200,
         200,
         {{0.5f, 0.5f, true}, {0.1f, 0.5f, true}, {0.0f, 0.0f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = c.draw();
        // Probes are fractions of the actual size, so they would also pass on a star drawn at 64
        // instead of 128. Only these two checks catch a wrong size.
        ASSERT_EQ(image.Width(), c.width);
        ASSERT_EQ(image.Height(), c.height);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            float alpha = At(image, p.x, p.y).a;
            if (p.opaque)
                EXPECT_GT(alpha, 0.95f);
            else
                EXPECT_LT(alpha, 0.05f);
        }
    }
}

TEST(PictureFactory, ShapesTakeTheirColours) {
    // No size is passed here; the fractional probes hold for whatever the default is.
    EXPECT_TRUE(Near(At(PictureFactory::DrawStar(kRed), 0.5f, 0.55f), kRed));
    EXPECT_TRUE(Near(At(PictureFactory::DrawHeart(kRed), 0.5f, 0.6f), kRed));
    EXPECT_TRUE(Near(At(PictureFactory::DrawLock(kRed), 0.3f, 0.8f), kRed));

    // The card: border colour at the edge, the gradient running from top to bottom inside.
    Image card = PictureFactory::DrawCardFace(kRed, kWhite, Color::Black(), 120, 160);
    // 0.01 of 120 is 1.2, so this reads column 1, inside the border.
    EXPECT_TRUE(Near(At(card, 0.01f, 0.5f), kRed));
    // The rows are 16, 144 and 80 of 160. White to black runs through greys, so the red channel
    // alone shows the gradient: high, low and about half.
    Color top = At(card, 0.5f, 0.1f), bottom = At(card, 0.5f, 0.9f), middle = At(card, 0.5f, 0.5f);
    EXPECT_GT(top.r, 0.8f);
    EXPECT_LT(bottom.r, 0.2f);
    EXPECT_NEAR(middle.r, 0.5f, 0.1f);

    // The portrait: background, head in the body colour, white eyes with dark pupils.
    PortraitColors colors;
    colors.background = Color::FromRgb(0x90E0EF);
    colors.body = Color::FromRgb(0x6A994E);
    // This colours the pupils only; the white around them is fixed, as the last two probes show.
    colors.eyes = Color::Black();
    Image portrait = PictureFactory::DrawPortrait(colors, 200);
    EXPECT_TRUE(Near(At(portrait, 0.06f, 0.5f), colors.background, 0.12f));
    EXPECT_TRUE(Near(At(portrait, 0.5f, 0.3f), colors.body));
    EXPECT_TRUE(Near(At(portrait, 0.61f - 0.06f, 0.41f), kWhite));  // inside the right eye, off the pupil
    // Some 14 columns to the right of the probe before it, which is enough to pass from the white
    // of the eye into the pupil.
    EXPECT_TRUE(Near(At(portrait, 0.622f, 0.42f), Color::Black()));
}

TEST(PictureFactory, RoundIconsShowTheirSymbol) {
    // The icon without a symbol is the baseline for every case below.
    Image plain = PictureFactory::DrawRoundIcon(kRed, PictureSymbol::None, kWhite, 128);
    EXPECT_TRUE(Near(At(plain, 0.5f, 0.5f), kRed, 0.15f));  // with the soft sheen

    struct Case {
        PictureSymbol symbol;
        const char* name;
        float x, y;  // a point inside the symbol
    };
    // The plus is probed above the centre and the cross on a diagonal, because the centre belongs
    // to both. Alert has two entries since its bar and dot are separate parts.
    const Case cases[] = {
        {PictureSymbol::Plus, "plus", 0.5f, 0.3f},        {PictureSymbol::Cross, "cross", 0.35f, 0.35f},
        {PictureSymbol::Check, "check", 0.44f, 0.66f},    {PictureSymbol::Play, "play", 0.5f, 0.5f},
        {PictureSymbol::Star, "star", 0.5f, 0.52f},       {PictureSymbol::Heart, "heart", 0.5f, 0.55f},
        {PictureSymbol::Lock, "lock", 0.35f, 0.6f},       {PictureSymbol::Alert, "alert bar", 0.5f, 0.4f},
        {PictureSymbol::Alert, "alert dot", 0.5f, 0.74f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image icon = PictureFactory::DrawRoundIcon(kRed, c.symbol, kWhite, 128);
        EXPECT_TRUE(Near(At(icon, c.x, c.y), kWhite, 0.1f));
        // The same point without a symbol must be far from white, which proves that the white came
        // from the symbol and not from the sheen.
        EXPECT_FALSE(Near(At(plain, c.x, c.y), kWhite, 0.3f));
    }
}

TEST(PictureFactory, RefusesSizesOutsideOneTo4096) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        // The word the error message must begin with.
        const char* argument;
    };
    // In the card cases the other dimension is a valid 100, so only the named argument can be the
    // cause.
    const Case cases[] = {
        {"zero icon", [] { PictureFactory::DrawRoundIcon(kRed, PictureSymbol::Plus, kWhite, 0); }, "size"},
        {"negative star", [] { PictureFactory::DrawStar(kRed, -5); }, "size"},
        {"huge coin", [] { PictureFactory::DrawCoin(5000); }, "size"},
        {"flat card", [] { PictureFactory::DrawCardFace(kRed, kRed, kRed, 100, 0); }, "height"},
        {"thin card", [] { PictureFactory::DrawCardFace(kRed, kRed, kRed, 0, 100); }, "width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.draw();
            // Reached only when the drawing returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(std::string(e.what()).rfind(c.argument, 0), 0u) << e.what();
        }
    }
    // The smallest size is accepted, not just the sizes above it.
    EXPECT_EQ(PictureFactory::DrawStar(kRed, 1).Width(), 1);
}

TEST(PictureFactory, RegistersEachDistinctPictureOnce) {
    // Declared before the factory so that it is destroyed after it.
    TextureRegistry registry;
    PictureFactory factory(registry);
    TextureId star = factory.Star(kRed, 64);
    EXPECT_EQ(factory.Star(kRed, 64), star);
    EXPECT_NE(factory.Star(kWhite, 64), star);
    EXPECT_NE(factory.Star(kRed, 32), star);
    TextureId icon = factory.RoundIcon(kRed, PictureSymbol::Lock, kWhite, 64);
    // The symbol counts towards a picture's identity, as colour and size do for the star.
    EXPECT_NE(factory.RoundIcon(kRed, PictureSymbol::Heart, kWhite, 64), icon);
    EXPECT_EQ(factory.RoundIcon(kRed, PictureSymbol::Lock, kWhite, 64), icon);
    TextureId portrait = factory.Portrait({}, 100);
    PortraitColors other;
    other.body = kRed;
    EXPECT_NE(factory.Portrait(other, 100), portrait);
    // Three stars, two icons and two portraits make 7; the repeated requests add nothing.
    EXPECT_EQ(factory.cachedCount(), 7u);
    EXPECT_EQ(registry.Count(), 7u);

    // Painted only when its pixels are first asked for.
    const TextureRegistry::Entry* entry = registry.Find(star);
    ASSERT_NE(entry, nullptr);
    // Find looks an entry up without painting it, while Resolve below paints it.
    EXPECT_TRUE(entry->image.Empty());
    entry = registry.Resolve(star);
    EXPECT_EQ(entry->image.Width(), 64);
    EXPECT_TRUE(Near(At(entry->image, 0.5f, 0.55f), kRed));

    // A picture released by its user is drawn and registered again on the next request.
    registry.Release(star);
    // The factory must not hand out its remembered id blindly after the release. Whether the new
    // id equals the old one is left open; it only has to resolve to a picture.
    TextureId again = factory.Star(kRed, 64);
    ASSERT_NE(registry.Resolve(again), nullptr);
    EXPECT_EQ(registry.Resolve(again)->image.Width(), 64);
}

TEST(PictureFactory, RefusesABadSizeWhenRegisteredNotWhenFirstPainted) {
    TextureRegistry registry;
    PictureFactory factory(registry);
    EXPECT_THROW(factory.Star(kRed, 0), std::invalid_argument);
    EXPECT_THROW(factory.CardFace(kRed, kRed, kRed, 100, 5000), std::invalid_argument);
    EXPECT_THROW(factory.Portrait({}, -1), std::invalid_argument);
    // The size is checked before registration, so no id is left behind whose painting would fail
    // later.
    EXPECT_EQ(registry.Count(), 0u);
}

}  // namespace
