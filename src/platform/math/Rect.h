#pragma once

#include <algorithm>

#include "platform/math/Math.h"

namespace Pelotrix {

// An axis-aligned rectangle. In screen space x grows to the right and y grows downwards
// (origin at the top-left corner), so (x, y) is the top-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }

    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y;
    }
    // The common part of two rectangles; empty (zero size) when they do not overlap.
    static Rect Intersection(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        if (x1 <= x0 || y1 <= y0)
            return {x0, y0, 0, 0};
        return MinMax(x0, y0, x1, y1);
    }
};

}  // namespace Pelotrix
