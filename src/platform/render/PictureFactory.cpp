/*
 * Paints small interface pictures in memory and hands out texture ids for them. The painters check
 * the side lengths, start from a blank image and layer shapes from back to front, with
 * measurements almost wholly proportional to the size so that a picture scales. The id functions
 * check the same sizes, spell their arguments out as a text key, and pass that key with a deferred
 * call to the matching painter into the registry's memo. The factory itself holds just a reference
 * to that registry, so the memo lives there.
 */
#include "platform/render/PictureFactory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/Services.h"

namespace Pelotrix {

namespace {

// The error text in CheckSide spells this limit out as digits, so change both together.
constexpr int kMaxSide = 4096;

// Both ends are allowed: 1 and 4096 pass, 0 and 4097 throw. Callers run it before an image is
// allocated or a key is registered.
void CheckSide(int value, const char* name) {
    if (value < 1 || value > kMaxSide)
        throw std::invalid_argument(std::string(name) + " must be between 1 and 4096, got " +
                                    std::to_string(value));
}

// A five-pointed star, point up, centred on (cx, cy).
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Ten points, 36 degrees apart, alternate between the two radii. Point 0 is at -90
        // degrees, which is straight up because y grows downwards; point 1 is a notch at -54,
        // point 2 a tip at -18.
        float angle = (-90 + 36.0f * i) * Mathf::Deg2Rad;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

// A thick segment as a quad.
void FillSegment(Image& image, Vector2 a, Vector2 b, float thickness, Color color) {
    Vector2 d = (b - a).Normalized();
    // The direction turned a quarter turn and scaled to half the thickness. For a horizontal
    // segment 10 thick this is (0, 5), so the quad reaches 5 to each side; the circles then round
    // the ends.
    Vector2 n{-d.y * thickness * 0.5f, d.x * thickness * 0.5f};
    image.FillPolygon({a + n, b + n, b - n, a - n}, color);
    image.FillCircle(a.x, a.y, thickness * 0.5f, color);
    image.FillCircle(b.x, b.y, thickness * 0.5f, color);
}

// A heart filling the square of side `s` at (x, y): two lobes over a point.
void PaintHeart(Image& image, float x, float y, float s, Color color) {
    // With s = 100 the lobes have radius 27 and centres 24.84 either side of the middle, so they
    // overlap slightly, and the point lies at 90.
    float r = s * 0.27f;
    float lobeY = y + s * 0.34f;
    image.FillCircle(x + s * 0.5f - r * 0.92f, lobeY, r, color);
    image.FillCircle(x + s * 0.5f + r * 0.92f, lobeY, r, color);
    image.FillPolygon({{x + s * 0.5f - r * 1.85f, lobeY + r * 0.35f},
                       {x + s * 0.5f + r * 1.85f, lobeY + r * 0.35f},
                       {x + s * 0.5f, y + s * 0.9f}},
                      color);
    // Fills the gap between the lobes and the point.
    image.FillRect(x + s * 0.5f - r * 0.92f, lobeY, r * 1.84f, r * 0.6f, color);
}

// A padlock in the square of side `s` at (x, y): shackle ring above a rounded body with a keyhole.
void PaintLock(Image& image, float x, float y, float s, Color color, Color keyhole) {
    float bodyTop = y + s * 0.45f;
    // The ring is centred on the body's top edge, so the body, painted next, hides its lower half
    // and leaves an arch.
    image.StrokeCircle(x + s * 0.5f, bodyTop, s * 0.22f, s * 0.09f, color);
    image.FillRoundedRect(x + s * 0.18f, bodyTop, s * 0.64f, s * 0.45f, s * 0.07f, color);
    // Replace writes the keyhole colour over the body instead of blending it. DrawLock passes a
    // clear colour, which would leave no mark if blended.
    image.FillCircle(x + s * 0.5f, bodyTop + s * 0.18f, s * 0.06f, keyhole, Image::Blend::Replace);
    image.FillRect(x + s * 0.475f, bodyTop + s * 0.18f, s * 0.05f, s * 0.14f, keyhole, Image::Blend::Replace);
}

// Scales the three colour channels and leaves alpha alone, so a translucent colour keeps its
// translucency.
Color Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Two hex digits per channel, alpha included. Colours that round to the same bytes give the same
// key and therefore share one texture.
std::string Key(Color c) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", Color::ToByte(c.r), Color::ToByte(c.g),
                  Color::ToByte(c.b), Color::ToByte(c.a));
    return buffer;
}

}  // namespace

// The registry is held by reference, so it must outlive the factory.
PictureFactory::PictureFactory(TextureRegistry& registry) : _registry(registry) {}

PictureFactory& PictureFactory::Default() {
    Platform::Services& services = Platform::Services::Current();
    // Built on first use and stored in the current services object, tied to that object's own
    // textures.
    if (!services.pictures)
        services.pictures = std::make_unique<PictureFactory>(services.textures);
    return *services.pictures;
}

Image PictureFactory::DrawRoundIcon(Color background, PictureSymbol symbol, Color symbolColor, int size) {
    CheckSide(size, "size");
    Image image(size, size);
    float s = static_cast<float>(size), c = s * 0.5f;
    image.FillCircle(c, c, s * 0.48f, background);
    // At size 100 this highlight is centred on (40, 35) with radius 50, so it reaches past the
    // disc. Atop confines it to pixels already painted, keeping the corners transparent.
    image.RadialGradient(c * 0.8f, c * 0.7f, s * 0.5f, Color::White().WithAlpha(0.25f), Color::Clear(),
                         Image::Blend::Atop);
    image.StrokeCircle(c, c, s * 0.46f, s * 0.03f, Darker(background, 0.7f));
    float t = s * 0.1f;  // stroke of line symbols
    switch (symbol) {
        case PictureSymbol::None:
            break;
        case PictureSymbol::Plus:
            FillSegment(image, {c, s * 0.27f}, {c, s * 0.73f}, t, symbolColor);
            FillSegment(image, {s * 0.27f, c}, {s * 0.73f, c}, t, symbolColor);
            break;
        case PictureSymbol::Cross:
            FillSegment(image, {s * 0.32f, s * 0.32f}, {s * 0.68f, s * 0.68f}, t, symbolColor);
            FillSegment(image, {s * 0.68f, s * 0.32f}, {s * 0.32f, s * 0.68f}, t, symbolColor);
            break;
        case PictureSymbol::Check:
            // Both strokes share the point (0.44, 0.68), where their round ends form a smooth
            // corner.
            FillSegment(image, {s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}, t, symbolColor);
            FillSegment(image, {s * 0.44f, s * 0.68f}, {s * 0.72f, s * 0.34f}, t, symbolColor);
            break;
        case PictureSymbol::Play:
            // The corners' x values average (0.38 + 0.74 + 0.38) / 3 = 0.5, which balances the
            // triangle on the disc's centre.
            image.FillPolygon({{s * 0.38f, s * 0.28f}, {s * 0.74f, c}, {s * 0.38f, s * 0.72f}}, symbolColor);
            break;
        case PictureSymbol::Star:
            // A star reaches less far below its centre than above it, so the centre is lowered a
            // little. At size 100 the star spans about 22 to 76.
            image.FillPolygon(StarPoints(c, c * 1.04f, s * 0.3f, s * 0.13f), symbolColor);
            break;
        case PictureSymbol::Heart:
            PaintHeart(image, s * 0.2f, s * 0.22f, s * 0.6f, symbolColor);
            break;
        case PictureSymbol::Lock:
            // The disc colour serves as the keyhole; a clear one would cut through the disc as
            // well.
            PaintLock(image, s * 0.2f, s * 0.16f, s * 0.6f, symbolColor, background);
            break;
        case PictureSymbol::Alert:  // an exclamation mark: a bar narrowing downwards over a dot
            image.FillPolygon({{c - t * 0.75f, s * 0.2f},
                               {c + t * 0.75f, s * 0.2f},
                               {c + t * 0.4f, s * 0.62f},
                               {c - t * 0.4f, s * 0.62f}},
                              symbolColor);
            image.FillCircle(c, s * 0.75f, t * 0.62f, symbolColor);
            break;
    }
    return image;
}

Image PictureFactory::DrawCardFace(Color border, Color top, Color bottom, int width, int height) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    Image image(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // The default 192 by 256 card gets radius 15.36 and inset 9.6. Below a shorter side of 40 the
    // inset stays at 2 pixels.
    float radius = std::min(w, h) * 0.08f, inset = std::max(2.0f, std::min(w, h) * 0.05f);
    image.FillRoundedRect(0, 0, w, h, radius, border);
    Image face(width, height);
    face.FillRoundedRect(inset, inset, w - 2 * inset, h - 2 * inset, std::max(0.0f, radius - inset * 0.5f),
                         Color::White());
    // The white shape on its own layer acts as a mask for the gradient. Painted straight onto the
    // card, Atop would tint the border too.
    face.LinearGradient(top, bottom, 90, Image::Blend::Atop);
    image.DrawImage(face, 0, 0);
    return image;
}

Image PictureFactory::DrawCoin(int size) {
    CheckSide(size, "size");
    Image image(size, size);
    float s = static_cast<float>(size), c = s * 0.5f;
    const Color rim = Color::FromRgb(0xC88A12), gold = Color::FromRgb(0xFFC83D),
                mark = Color::FromRgb(0xE0A526);
    image.FillCircle(c, c, s * 0.48f, rim);
    image.FillCircle(c, c, s * 0.39f, gold);
    image.RadialGradient(c * 0.75f, c * 0.7f, s * 0.4f, Color::White().WithAlpha(0.35f), Color::Clear(),
                         Image::Blend::Atop);
    image.FillPolygon(StarPoints(c, c * 1.03f, s * 0.22f, s * 0.095f), mark);
    return image;
}

Image PictureFactory::DrawStar(Color color, int size) {
    CheckSide(size, "size");
    Image image(size, size);
    float s = static_cast<float>(size), c = s * 0.5f;
    // The larger, darker star stays visible around the smaller one as an outline.
    image.FillPolygon(StarPoints(c, c * 1.06f, s * 0.48f, s * 0.2f), Darker(color, 0.75f));
    image.FillPolygon(StarPoints(c, c * 1.06f, s * 0.38f, s * 0.16f), color);
    return image;
}

Image PictureFactory::DrawHeart(Color color, int size) {
    CheckSide(size, "size");
    Image image(size, size);
    float s = static_cast<float>(size);
    PaintHeart(image, 0, 0, s, color);
    image.FillCircle(s * 0.3f, s * 0.3f, s * 0.07f, Color::White().WithAlpha(0.5f), Image::Blend::Atop);
    return image;
}

Image PictureFactory::DrawLock(Color color, int size) {
    CheckSide(size, "size");
    Image image(size, size);
    PaintLock(image, 0, 0, static_cast<float>(size), color, Color::Clear());
    return image;
}

Image PictureFactory::DrawPortrait(const PortraitColors& colors, int size) {
    CheckSide(size, "size");
    Image image(size, size);
    float s = static_cast<float>(size), c = s * 0.5f;
    image.FillRoundedRect(0, 0, s, s, s * 0.12f, colors.background);
    image.RadialGradient(c, s * 0.35f, s * 0.7f, Color::White().WithAlpha(0.3f), Color::Clear(),
                         Image::Blend::Atop);
    // Ears, then body and head over them.
    image.FillPolygon({{s * 0.24f, s * 0.3f}, {s * 0.3f, s * 0.08f}, {s * 0.44f, s * 0.24f}}, colors.accent);
    image.FillPolygon({{s * 0.76f, s * 0.3f}, {s * 0.7f, s * 0.08f}, {s * 0.56f, s * 0.24f}}, colors.accent);
    image.FillEllipse(c, s * 0.86f, s * 0.36f, s * 0.26f, colors.body);
    image.FillCircle(c, s * 0.44f, s * 0.28f, colors.body);
    image.FillEllipse(c, s * 0.9f, s * 0.2f, s * 0.14f, colors.accent);
    for (float side : {-1.0f, 1.0f}) {
        float ex = c + side * s * 0.11f, ey = s * 0.41f;
        image.FillCircle(ex, ey, s * 0.075f, Color::White());
        image.FillCircle(ex + side * s * 0.012f, ey + s * 0.01f, s * 0.04f, colors.eyes);
        // The offset from the pupil is the same for both eyes, not mirrored, so both glints sit up
        // and to the left.
        image.FillCircle(ex + side * s * 0.012f - s * 0.015f, ey - s * 0.005f, s * 0.012f, Color::White());
    }
    // A small smile: a ring cut by the head colour above it.
    image.StrokeCircle(c, s * 0.5f, s * 0.07f, s * 0.018f, colors.eyes);
    // At size 100 the ring runs from about y = 43 to 57 and this covers 42 to 52, leaving the
    // lower arc.
    image.FillRect(c - s * 0.1f, s * 0.42f, s * 0.2f, s * 0.1f, colors.body);
    return image;
}

// The prefix keeps these keys apart from other memo entries and must match the one cachedCount
// uses.
TextureId PictureFactory::Cached(const std::string& key, std::function<Image()> draw) {
    return _registry.MemoLater(kMemoPrefix + key, std::move(draw));
}

size_t PictureFactory::cachedCount() const {
    return _registry.MemoCount(kMemoPrefix);
}

TextureId PictureFactory::RoundIcon(Color background, PictureSymbol symbol, Color symbolColor, int size) {
    // Checked here because painting is deferred: a bad size throws at the caller rather than when
    // the pixels are needed.
    CheckSide(size, "size");
    // Any argument that changes the picture must be in the key, or different pictures would share
    // a texture. The symbol enters as its enum position, such as 6 for Heart.
    return Cached("icon:" + Key(background) + ':' + std::to_string(static_cast<int>(symbol)) + ':' +
                      Key(symbolColor) + ':' + std::to_string(size),
                  [=] { return DrawRoundIcon(background, symbol, symbolColor, size); });
}

TextureId PictureFactory::CardFace(Color border, Color top, Color bottom, int width, int height) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    return Cached("card:" + Key(border) + ':' + Key(top) + ':' + Key(bottom) + ':' + std::to_string(width) +
                      'x' + std::to_string(height),
                  [=] { return DrawCardFace(border, top, bottom, width, height); });
}

TextureId PictureFactory::Coin(int size) {
    CheckSide(size, "size");
    // The coin's colours are fixed, so the size alone identifies it.
    return Cached("coin:" + std::to_string(size), [=] { return DrawCoin(size); });
}

TextureId PictureFactory::Star(Color color, int size) {
    CheckSide(size, "size");
    return Cached("star:" + Key(color) + ':' + std::to_string(size), [=] { return DrawStar(color, size); });
}

TextureId PictureFactory::Heart(Color color, int size) {
    CheckSide(size, "size");
    // The leading word separates this from a star or lock of the same colour and size.
    return Cached("heart:" + Key(color) + ':' + std::to_string(size), [=] { return DrawHeart(color, size); });
}

TextureId PictureFactory::Lock(Color color, int size) {
    CheckSide(size, "size");
    return Cached("lock:" + Key(color) + ':' + std::to_string(size), [=] { return DrawLock(color, size); });
}

TextureId PictureFactory::Portrait(const PortraitColors& colors, int size) {
    CheckSide(size, "size");
    // The capture copies the whole colour set, although it arrives by reference, so the deferred
    // painting doesn't depend on the caller's object.
    return Cached("portrait:" + Key(colors.background) + ':' + Key(colors.body) + ':' + Key(colors.accent) +
                      ':' + Key(colors.eyes) + ':' + std::to_string(size),
                  [=] { return DrawPortrait(colors, size); });
}

}  // namespace Pelotrix
