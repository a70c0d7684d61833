/*
 * Extends the 2D value type with a z that takes full part in the arithmetic, in equality and in
 * lengths. Values pass between the two types by an implicit conversion from Vec2, which sets z to
 * 0, and by xy, which drops it. A round trip through Vec2 therefore loses the depth.
 */
#pragma once
// A 3D vector: positions keep a z for depth ordering and camera planes, the game itself is 2D.

#include "engine/core/Vec2.h"

#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a Vec2 can be passed wherever a Vec3 is taken, at depth 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    // Depth counts here: (3, 4, 12) has length 13, while its xy part has length 5. Use xy first
    // for distances on the screen plane.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float m = Magnitude();
        // As in Vec2, a vector too short to have a dependable direction becomes zero.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // Values of t outside 0 to 1 extrapolate beyond the end points.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Multiplies axis by axis, as needed to combine the scales of nested transforms.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 zero() { return {}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

} // namespace engine
