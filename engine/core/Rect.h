/*
 * Stores one corner and a size, and works out the far edges, the centre and the hit tests from
 * them on demand.
 */
#pragma once
// An axis-aligned rectangle: x and y are the lower-left corner (y grows upwards, like screen space here).

#include "engine/core/Vec2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    // A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Rectangles that only touch do not overlap: for spans 0 to 2 and 2 to 4 the test 2 < 2 fails.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
};

} // namespace engine
