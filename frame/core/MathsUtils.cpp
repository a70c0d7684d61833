/*
 * Treats times as phases on a circle whose full turn is one tick, which lets taps be averaged as
 * unit vectors, and adds small vector and rounding helpers. The tick duration is a divisor, so it
 * must not be zero.
 */
#include "frame/core/MathsUtils.h"

#include <cmath>

namespace game {

float MathsUtils::PositiveModulo(float t, float length) {
    // Floor keeps negative times in range, unlike fmod: -0.25 with length 1 gives 0.75. The clamps
    // below absorb floating-point rounding at the ends.
    float r = t - std::floor(t / length) * length;
    if (r < 0.0f)
        return 0.0f;
    if (r > length)
        return length;
    return r;
}

int MathsUtils::RoundToEven(float value) {
    // nearbyint follows the rounding mode, which is to nearest with ties to even unless changed.
    return static_cast<int>(std::nearbyint(value));
}

std::vector<engine::Vec2> MathsUtils::GetTapsAnglesVectors(const std::vector<float>& taps,
                                                           float tickDuration) {
    std::vector<engine::Vec2> vectors;
    vectors.reserve(taps.size());
    for (float t : taps) {
        float r = PositiveModulo(t, tickDuration);
        // A tap a quarter into the tick gives pi/2, hence the vector (0, 1).
        float theta = 2.0f * r * PI / tickDuration;
        vectors.emplace_back(std::cos(theta), std::sin(theta));
    }
    return vectors;
}

engine::Vec2 MathsUtils::MeanResultantVector(const std::vector<float>& taps, float tickDuration) {
    if (taps.empty())
        return {};
    engine::Vec2 sum;
    for (float t : taps) {
        float r = PositiveModulo(t, tickDuration);
        float theta = 2.0f * r * PI / tickDuration;
        sum += engine::Vec2(std::cos(theta), std::sin(theta));
    }
    // Taps at one phase give length 1, while opposite phases cancel: 0 and 0.5 in a tick of 1
    // average to about zero.
    return sum * (1.0f / static_cast<float>(taps.size()));
}

float MathsUtils::VectorLength(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float MathsUtils::VectorAngle(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * RAD_TO_DEG;
}

// The angle is in radians, as cos and sin expect, whereas VectorAngle scales its result by
// RAD_TO_DEG.
engine::Vec2 MathsUtils::Vector2FromAngle(float angle, float norm) {
    return {std::cos(angle) * norm, std::sin(angle) * norm};
}

engine::Vec3 MathsUtils::GetVectorDiff(engine::Vec3 startPosition, engine::Vec3 endPosition) {
    return {endPosition.x - startPosition.x, endPosition.y - startPosition.y,
            endPosition.z - startPosition.z};
}

int MathsUtils::GetPointsFromPercentage(float pointsPercentage, int basePoints) {
    if (basePoints == 0)
        return 0;
    float v = pointsPercentage / 100.0f * static_cast<float>(basePoints);
    if (v < 0.0f)
        return 0;
    // Halves go to even, so 50 percent of 5 gives 2. Nothing caps the top: 150 percent of 10 gives
    // 15.
    return RoundToEven(v);
}

} // namespace game
