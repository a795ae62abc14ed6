#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Color.h"

namespace Pelotrix {

// An RGBA8 picture drawn by code (icons, card faces, portraits, egg shells). Row 0 is the top.
// Pixels hold straight (not premultiplied) alpha. Shapes are anti-aliased by pixel coverage.
// Drawing calls composite `Over` what is there; `Atop` paints only where the picture is
// already opaque, keeping its alpha, so patterns stay inside a shape drawn before.
class Image {
public:
    enum class Blend { Over, Atop, Replace };

    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    std::vector<uint8_t>& Pixels() { return _pixels; }

    Color GetPixel(int x, int y) const;  // Clear outside the picture
    void SetPixel(int x, int y, Color c);
    // Composites c onto one pixel with the given coverage in [0, 1]; ignored outside the picture.
    void BlendPixel(int x, int y, Color c, float coverage, Blend blend = Blend::Over);

    void Fill(Color c);
    void FillRect(float x, float y, float width, float height, Color c, Blend blend = Blend::Over);
    void FillRoundedRect(float x, float y, float width, float height, float radius, Color c,
                         Blend blend = Blend::Over);
    void FillCircle(float cx, float cy, float radius, Color c, Blend blend = Blend::Over);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c, Blend blend = Blend::Over);
    void StrokeCircle(float cx, float cy, float radius, float thickness, Color c, Blend blend = Blend::Over);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color, Blend blend = Blend::Over);
    // A closed polygon (even-odd rule), composited over with 4x4 samples a pixel, so a shape of
    // many edges has no seams inside it the way a fan of anti-aliased triangles would.
    void FillPolygon(const std::vector<Vector2>& points, Color color);

    // Colour runs from `from` to `to` along the direction at angleDegrees (0: left to right,
    // 90: top to bottom) across the whole picture.
    void LinearGradient(Color from, Color to, float angleDegrees, Blend blend = Blend::Over);
    void RadialGradient(float cx, float cy, float radius, Color inner, Color outer,
                        Blend blend = Blend::Over);
    // Parallel bands `width` wide every `period` pixels, tilted by angleDegrees.
    void Stripes(Color c, float width, float period, float angleDegrees, Blend blend = Blend::Over);
    // A regular grid of dots, every `spacing` pixels, alternate rows shifted by half.
    void Dots(Color c, float radius, float spacing, Blend blend = Blend::Over);
    // `count` irregular round spots placed by a seeded generator: the same seed draws the same spots.
    void Spots(Color c, int count, float minRadius, float maxRadius, uint64_t seed,
               Blend blend = Blend::Over);

    // Draws `source` with its top-left corner at (x, y), composited over.
    void DrawImage(const Image& source, int x, int y);

    // Encodes the picture as PNG; false (and the error logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    template <typename Coverage>
    void Shade(float x0, float y0, float x1, float y1, Color c, Blend blend, Coverage coverage);

    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace Pelotrix
