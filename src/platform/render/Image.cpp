/*
 * Draws shapes, gradients and patterns on the CPU into a byte buffer of four channels per pixel.
 * Most shapes supply a function that gives the coverage at a pixel centre; Shade calls it over the
 * clipped bounding box, BlendPixel combines the colour with what is there, and SetPixel writes the
 * bytes back. Polygons count samples instead, and gradients and stripes visit the whole picture,
 * but they end in BlendPixel too, so clipping and blend rules live in one place. The
 * implementation of stb_image_write is compiled here, so no other source file of the program may
 * define the same macro.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Debug.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Pelotrix {

namespace {

// Coverage of a pixel by a shape whose signed distance (negative inside) at its centre is d.
float CoverageFromDistance(float d) {
    // The edge is a ramp one pixel wide: d = -0.5 gives full coverage, 0 gives half and 0.5 gives
    // none.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

// Negative sizes become 0 and give an empty picture. The buffer size is computed from _width and
// _height, so they must stay declared before _pixels.
Image::Image(int width, int height, Color fill)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * _height * 4) {
    Fill(fill);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return Color::Clear();
    // Widening to size_t before multiplying keeps the index of a large picture from overflowing
    // int.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = Color::ToByte(c.r), p[1] = Color::ToByte(c.g), p[2] = Color::ToByte(c.b),
    p[3] = Color::ToByte(c.a);
}

// Coverage above 1 counts as 1. The result is rounded to bytes on each call, so many faint layers
// lose some precision.
void Image::BlendPixel(int x, int y, Color c, float coverage, Blend blend) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || coverage <= 0)
        return;
    Color dst = GetPixel(x, y);
    float sa = c.a * std::min(coverage, 1.0f);
    Color out;
    switch (blend) {
        case Blend::Replace:
            // Mixes all four channels by coverage alone, so at full coverage the old alpha is
            // replaced as well, even by a transparent colour.
            out = Color::Lerp(dst, c, std::min(coverage, 1.0f));
            break;
        case Blend::Atop:
            out = Color::Lerp(dst, c, sa);
            // Restoring the old alpha is what keeps the paint inside the shape already there: a
            // transparent pixel stays transparent.
            out.a = dst.a;
            break;
        case Blend::Over: {
            float a = sa + dst.a * (1 - sa);
            // Both layers are transparent here, and the division below would be by zero.
            if (a <= 0) {
                out = Color::Clear();
                break;
            }
            // Straight alpha means each colour is weighted by its own alpha and the sum divided by
            // the resulting alpha. White at 0.5 over black at 0.5 gives a = 0.75 and a grey of 0.5
            // / 0.75, about 0.67.
            out = {(c.r * sa + dst.r * dst.a * (1 - sa)) / a, (c.g * sa + dst.g * dst.a * (1 - sa)) / a,
                   (c.b * sa + dst.b * dst.a * (1 - sa)) / a, a};
            break;
        }
    }
    SetPixel(x, y, out);
}

void Image::Fill(Color c) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            SetPixel(x, y, c);
}

// Calls coverage with the centre of each pixel, hence the added 0.5. The box is one pixel wider on
// each side to catch soft edges that reach past the shape, then clipped, so a shape outside the
// picture costs no iterations.
template <typename Coverage>
void Image::Shade(float x0, float y0, float x1, float y1, Color c, Blend blend, Coverage coverage) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(_width - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(_height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            BlendPixel(x, y, c, coverage(x + 0.5f, y + 0.5f), blend);
}

void Image::FillRect(float x, float y, float width, float height, Color c, Blend blend) {
    // Exact area coverage, so that whole-pixel rectangles have hard edges.
    Shade(x, y, x + width, y + height, c, blend, [&](float px, float py) {
        // Overlap of the pixel's span with the rectangle's span. With x = 2.25 and a width of 5,
        // pixel 2 spans 2 to 3 and gets 0.75. The clamp turns a negative overlap into 0.
        float cx = std::clamp(std::min(px + 0.5f, x + width) - std::max(px - 0.5f, x), 0.0f, 1.0f);
        float cy = std::clamp(std::min(py + 0.5f, y + height) - std::max(py - 0.5f, y), 0.0f, 1.0f);
        return cx * cy;
    });
}

void Image::FillRoundedRect(float x, float y, float width, float height, float radius, Color c, Blend blend) {
    // A radius of half the shorter side gives fully round ends; more would make the corner arcs
    // overlap. Width and height must not be negative, since std::clamp needs ordered bounds.
    radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    float hx = width * 0.5f, hy = height * 0.5f, mx = x + hx, my = y + hy;
    Shade(x, y, x + width, y + height, c, blend, [&](float px, float py) {
        // Symmetry folds the four corners into one, and q is measured from the centre of that
        // corner's arc. For a 10x10 rectangle at the origin with radius 2, the centre (9.5, 5.5)
        // gives qx = 1.5, qy = -2.5 and d = -0.5, which is full coverage.
        float qx = std::abs(px - mx) - (hx - radius), qy = std::abs(py - my) - (hy - radius);
        float outside =
            std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
        float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
        return CoverageFromDistance(d);
    });
}

void Image::FillCircle(float cx, float cy, float radius, Color c, Blend blend) {
    Shade(cx - radius, cy - radius, cx + radius, cy + radius, c, blend,
          [&](float px, float py) { return CoverageFromDistance(std::hypot(px - cx, py - cy) - radius); });
}

void Image::FillEllipse(float cx, float cy, float rx, float ry, Color c, Blend blend) {
    if (rx <= 0 || ry <= 0)
        return;
    Shade(cx - rx, cy - ry, cx + rx, cy + ry, c, blend, [&](float px, float py) {
        // k is 1 on the outline, and scaling k - 1 by the smaller radius estimates the distance.
        // It is exact for a circle; with radii 20 and 10, a point 1 pixel beyond the long end gets
        // 0.5, so the edge is softer there.
        float k = std::hypot((px - cx) / rx, (py - cy) / ry);
        return CoverageFromDistance((k - 1) * std::min(rx, ry));
    });
}

void Image::StrokeCircle(float cx, float cy, float radius, float thickness, Color c, Blend blend) {
    // The line straddles the radius, half its thickness on each side, so the box must reach to the
    // outer rim.
    float outer = radius + thickness * 0.5f;
    Shade(cx - outer, cy - outer, cx + outer, cy + outer, c, blend, [&](float px, float py) {
        return CoverageFromDistance(std::abs(std::hypot(px - cx, py - cy) - radius) - thickness * 0.5f);
    });
}

void Image::FillPolygon(const std::vector<Vector2>& points, Color color) {
    if (points.size() < 3)
        return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (Vector2 p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // No margin is needed here, because the samples all lie inside their own pixel.
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        x1 = std::min(_width - 1, static_cast<int>(maxX));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))),
        y1 = std::min(_height - 1, static_cast<int>(maxY));
    auto inside = [&](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 a = points[i], b = points[j];
            // Counts the edges crossed to the right of the point. Comparing both ends with the
            // same strict test counts a shared vertex consistently and skips horizontal edges,
            // which would otherwise divide by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on both axes, so 4 hits of 16 give
            // a coverage of 0.25.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
            if (hits > 0)
                BlendPixel(x, y, color, hits / 16.0f);
        }
    }
}

void Image::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color, Blend blend) {
    // Puts the corners in one winding order, so that the edge distances below are negative inside
    // whichever way the caller listed them.
    if (Vector2::Cross(b - a, c - a) < 0)
        std::swap(b, c);
    auto edge = [](Vector2 p, Vector2 e0, Vector2 e1) {
        Vector2 d = e1 - e0;
        float len = d.Magnitude();
        return len > 0 ? -Vector2::Cross(d, p - e0) / len : 0.0f;
    };
    float x0 = std::min({a.x, b.x, c.x}), y0 = std::min({a.y, b.y, c.y});
    float x1 = std::max({a.x, b.x, c.x}), y1 = std::max({a.y, b.y, c.y});
    Shade(x0, y0, x1, y1, color, blend, [&](float px, float py) {
        Vector2 p{px, py};
        // A point is inside when all three distances are negative, so the greatest one decides,
        // and inside it belongs to the nearest edge.
        return CoverageFromDistance(std::max({edge(p, a, b), edge(p, b, c), edge(p, c, a)}));
    });
}

void Image::LinearGradient(Color from, Color to, float angleDegrees, Blend blend) {
    Vector2 dir{std::cos(angleDegrees * Mathf::Deg2Rad), std::sin(angleDegrees * Mathf::Deg2Rad)};
    // Project the four corners to find the extent along the direction.
    float lo = 0, hi = 0;
    // Starting lo and hi at 0 is correct because the corner (0, 0) projects to 0. A width of 100
    // at angle 0 gives the range 0 to 100, and the first column gets t = 0.005.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{float(_width), 0}, Vector2{0, float(_height)},
                           Vector2{float(_width), float(_height)}}) {
        float t = Vector2::Dot(corner, dir);
        lo = std::min(lo, t), hi = std::max(hi, t);
    }
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            float t = hi > lo ? (Vector2::Dot({x + 0.5f, y + 0.5f}, dir) - lo) / (hi - lo) : 0;
            Color c = Color::Lerp(from, to, t);
            BlendPixel(x, y, c, 1, blend);
        }
}

void Image::RadialGradient(float cx, float cy, float radius, Color inner, Color outer, Blend blend) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            // A radius of 0 or less paints the outer colour everywhere.
            float t = radius > 0 ? std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius : 1;
            BlendPixel(x, y, Color::Lerp(inner, outer, t), 1, blend);
        }
}

void Image::Stripes(Color c, float width, float period, float angleDegrees, Blend blend) {
    if (period <= 0)
        return;
    // Distance measured across the bands: along the normal of the band direction.
    Vector2 n{-std::sin(angleDegrees * Mathf::Deg2Rad), std::cos(angleDegrees * Mathf::Deg2Rad)};
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            float t = Vector2::Dot({x + 0.5f, y + 0.5f}, n);
            // floor keeps m non-negative even where a tilt makes t negative: with period 10, t =
            // -3 gives m = 7. The next band is tested as well, so that its soft edge shows just
            // before m wraps.
            float m = t - std::floor(t / period) * period;                  // [0, period)
            float d = std::abs(m - width * 0.5f) - width * 0.5f;            // distance to band 0
            float d2 = std::abs(m - period - width * 0.5f) - width * 0.5f;  // to the next band
            BlendPixel(x, y, c, CoverageFromDistance(std::min(d, d2)), blend);
        }
}

void Image::Dots(Color c, float radius, float spacing, Blend blend) {
    if (spacing <= 0)
        return;
    int row = 0;
    // Both loops run a radius past the far edge so that dots centred just outside still show. With
    // spacing 20, even rows start at x = 10 and odd rows at 0.
    for (float y = spacing * 0.5f; y < _height + radius; y += spacing, ++row) {
        float shift = (row % 2) ? spacing * 0.5f : 0;
        for (float x = spacing * 0.5f - shift; x < _width + radius; x += spacing)
            FillCircle(x, y, radius, c, blend);
    }
}

void Image::Spots(Color c, int count, float minRadius, float maxRadius, uint64_t seed, Blend blend) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        // The order of the draws is part of the result: adding or moving one changes the spots of
        // existing seeds. The distribution's algorithm is left to the standard library, so another
        // library may place them differently.
        float x = unit(rng) * _width, y = unit(rng) * _height;
        float r = minRadius + (maxRadius - minRadius) * unit(rng);
        float squash = 0.7f + 0.3f * unit(rng);
        FillEllipse(x, y, r, r * squash, c, blend);
    }
}

// The parts that fall outside are dropped by BlendPixel. Source should be another picture, as
// drawing one onto itself with an offset would read pixels already changed.
void Image::DrawImage(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy)
        for (int sx = 0; sx < source.Width(); ++sx)
            BlendPixel(x + sx, y + sy, source.GetPixel(sx, sy), 1);
}

bool Image::WritePng(const std::string& path) const {
    if (Empty()) {
        Debug::LogError("Cannot write an empty picture to " + path);
        return false;
    }
    // The last argument is the row stride in bytes. The buffer must still hold width * height * 4
    // bytes, which matters because Pixels() lets callers change the vector.
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        Debug::LogError("Cannot write PNG file " + path);
        return false;
    }
    return true;
}

}  // namespace Pelotrix
