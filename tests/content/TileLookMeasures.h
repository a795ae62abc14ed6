#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <vector>

#include "content/MahjongTileFaces.h"
#include "platform/render/Image.h"

// Measures of how far apart two tile faces look: colour difference (CIEDE2000) as people with
// full colour vision and with the common colour blindnesses see it, and how much two corner
// marks differ in shape.
namespace Pelotrix::Testing::TileLookMeasures {

enum class Vision { Full, RedWeak, GreenWeak, BlueWeak };
inline constexpr std::array<Vision, 4> kVisions{Vision::Full, Vision::RedWeak, Vision::GreenWeak,
                                                Vision::BlueWeak};

inline const char* Name(Vision vision) {
    switch (vision) {
        case Vision::Full:
            return "full colour vision";
        case Vision::RedWeak:
            return "protanopia";
        case Vision::GreenWeak:
            return "deuteranopia";
        case Vision::BlueWeak:
            return "tritanopia";
    }
    return "?";
}

struct Lab {
    double L, a, b;
};

// The colour as seen with `vision` (the Machado, Oliveira and Fernandes simulation at full
// severity, on linear sRGB), in CIELAB under D65.
inline Lab Seen(Color colour, Vision vision) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    std::array<double, 3> rgb{linear(colour.r), linear(colour.g), linear(colour.b)};
    static const std::map<Vision, std::array<std::array<double, 3>, 3>> kSimulations{
        {Vision::RedWeak,
         {{{0.152286, 1.052583, -0.204868},
           {0.114503, 0.786281, 0.099216},
           {-0.003882, -0.048116, 1.051998}}}},
        {Vision::GreenWeak,
         {{{0.367322, 0.860646, -0.227968},
           {0.280085, 0.672501, 0.047413},
           {-0.011820, 0.042940, 0.968881}}}},
        {Vision::BlueWeak,
         {{{1.255528, -0.076749, -0.178779},
           {-0.078411, 0.930809, 0.147602},
           {0.004733, 0.691367, 0.303900}}}},
    };
    if (auto found = kSimulations.find(vision); found != kSimulations.end()) {
        std::array<double, 3> seen{};
        for (size_t i = 0; i < 3; ++i)
            seen[i] = std::clamp(
                found->second[i][0] * rgb[0] + found->second[i][1] * rgb[1] + found->second[i][2] * rgb[2],
                0.0, 1.0);
        rgb = seen;
    }
    double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
    double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 colour difference: about 1 is the smallest difference one notices side by side;
// past 10 two colours read as different colours.
inline double DeltaE2000(Lab p, Lab q) {
    constexpr double kPi = std::numbers::pi;
    auto deg = [](double radians) { return radians * 180 / kPi; };
    auto rad = [](double degrees) { return degrees * kPi / 180; };
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cMean = (c1 + c2) / 2;
    double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    double h1 = std::fmod(deg(std::atan2(p.b, a1)) + 360, 360),
           h2 = std::fmod(deg(std::atan2(q.b, a2)) + 360, 360);
    double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    double lMean = (p.L + q.L) / 2, cMeanP = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
               0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    double rC = 2 * std::sqrt(std::pow(cMeanP, 7) / (std::pow(cMeanP, 7) + std::pow(25.0, 7)));
    double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    double sC = 1 + 0.045 * cMeanP, sH = 1 + 0.015 * cMeanP * t;
    double rT = -std::sin(rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

// The face's background: its most common colour.
inline Color Background(const Image& face) {
    std::map<uint32_t, int> counts;
    const std::vector<uint8_t>& pixels = face.Pixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        ++counts[(uint32_t{pixels[i]} << 16) | (uint32_t{pixels[i + 1]} << 8) | pixels[i + 2]];
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& x, const auto& y) { return x.second < y.second; });
    return Color::FromRgb(most->first);
}

// The dark pixels of the face's mark corner, row by row.
inline std::vector<bool> MarkInk(const Image& face) {
    Content::MarkCorner corner = Content::TileMarkCorner(face.Width());
    std::vector<bool> ink;
    for (int y = static_cast<int>(corner.y); y < static_cast<int>(corner.y + corner.size); ++y)
        for (int x = static_cast<int>(corner.x); x < static_cast<int>(corner.x + corner.size); ++x) {
            Color c = face.GetPixel(x, y);
            ink.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.3f);
        }
    return ink;
}

// The share of the two marks' ink that only one of them has: 0 for the same shape.
inline double MarkDifference(const std::vector<bool>& p, const std::vector<bool>& q) {
    int either = 0, one = 0;
    for (size_t i = 0; i < p.size() && i < q.size(); ++i) {
        either += p[i] || q[i];
        one += p[i] != q[i];
    }
    return either == 0 ? 0 : static_cast<double>(one) / either;
}

}  // namespace Pelotrix::Testing::TileLookMeasures
