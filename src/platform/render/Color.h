/*
 * Holds a float RGBA colour, with conversions from packed integers and HSV and the arithmetic for
 * tinting and blending. Only Lerp's t and ToByte's input are clamped; constructors and operators
 * pass out-of-range components through, so sums may exceed 1 until ToByte brings them back.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Pelotrix {

// Linear RGBA colour, components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // 0xRRGGBB or, with alpha, 0xRRGGBBAA via FromRgba.
    static constexpr Color FromRgb(uint32_t rgb) {
        // 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
    }
    static constexpr Color FromRgba(uint32_t rgba) {
        return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
                (rgba & 255) / 255.0f};
    }
    // Hue is measured in turns and wraps, so -0.25 equals 0.75. For hue 0.25 at full saturation
    // and value, h = 1.5 selects sector 1 with f = 0.5, giving (0.5, 1, 0).
    static Color FromHsv(float hue, float saturation, float value, float alpha = 1) {
        float h = (hue - std::floor(hue)) * 6.0f;
        // The modulo matters when a tiny negative hue rounds up to a whole turn: h is then 6,
        // which must fall back to sector 0.
        int sector = static_cast<int>(h) % 6;
        float f = h - std::floor(h);
        // p is the lowest channel, q falls across a sector and t rises; neighbouring sectors
        // therefore meet without a jump.
        float p = value * (1 - saturation), q = value * (1 - saturation * f),
              t = value * (1 - saturation * (1 - f));
        switch (sector) {
            case 0:
                return {value, t, p, alpha};
            case 1:
                return {q, value, p, alpha};
            case 2:
                return {p, value, t, alpha};
            case 3:
                return {p, q, value, alpha};
            case 4:
                return {t, p, value, alpha};
            default:
                return {value, p, q, alpha};
        }
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels; use WithAlpha to set the opacity separately.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static uint8_t ToByte(float v) {
        // Clamping first keeps the cast from wrapping, and rounding maps 0.5 (127.5) to 128 and
        // returns bytes unpacked by FromRgb unchanged.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace Pelotrix
