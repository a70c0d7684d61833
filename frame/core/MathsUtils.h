#pragma once
// Circular statistics of tap times against a beat (the rhythm scores rest on them) and the
// percentage-to-points rounding used for damage. Single precision throughout.

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <vector>

namespace game {

class MathsUtils {
public:
    /// Degrees per radian, as the scores use it.
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float PI = 3.14159274f;

    /// For each tap time t (seconds): r = t modulo tickDuration in [0, tickDuration), the angle
    /// 2 r pi / tickDuration and its unit vector.
    static std::vector<engine::Vec2> GetTapsAnglesVectors(const std::vector<float>& taps, float tickDuration);
    /// The mean of those unit vectors; (0, 0) for no tap.
    static engine::Vec2 MeanResultantVector(const std::vector<float>& taps, float tickDuration);
    /// 0 to 1 for a mean resultant vector; 1 when every tap falls at the same phase of the beat.
    static float VectorLength(engine::Vec2 v);
    /// Degrees from -180 to 180; 0 when the taps fall on the beat on average, negative when early.
    static float VectorAngle(engine::Vec2 v);
    /// (cos(angle) norm, sin(angle) norm), angle in radians.
    static engine::Vec2 Vector2FromAngle(float angle, float norm);
    static engine::Vec3 GetVectorDiff(engine::Vec3 startPosition, engine::Vec3 endPosition);
    /// pointsPercentage / 100 x basePoints rounded to the nearest integer, halves to even; 0 when
    /// basePoints is 0 or the value is negative.
    static int GetPointsFromPercentage(float pointsPercentage, int basePoints);

    /// t modulo length, kept in [0, length].
    static float PositiveModulo(float t, float length);
    /// Nearest integer, halves to even.
    static int RoundToEven(float value);
};

} // namespace game
