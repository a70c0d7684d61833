/*
 * Provides a small value type whose operators work component by component and return new vectors,
 * with the compound forms changing the left side. The length, distance and angle helpers build on
 * the same two floats. Most of it can be evaluated at compile time; the parts that need a square
 * root or arctangent are not declared so.
 */
#pragma once
// A 2D vector in world units or screen pixels; single precision, like the gameplay maths.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, and it saves the square root.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less give zero instead of a division by almost nothing.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // The factor is not clamped: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Signed angle from a to b in degrees, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b) {
        // The arguments are the cross and dot products: from (1, 0) to (0, 1) they are 1 and 0,
        // giving 90 degrees, and the reverse gives -90.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 57.29577951308232f;
    }
};

inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

} // namespace engine
