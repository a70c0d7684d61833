/*
 * Turns a point of the area into a vignette opacity by its distance from the centre.
 */
#include "engine/render/PostProcessLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PostProcessLayer::VignetteAlpha(const Settings& s, float u, float v) {
    const float x = std::clamp(u, 0.0f, 1.0f) * 2.0f - 1.0f;
    const float y = std::clamp(v, 0.0f, 1.0f) * 2.0f - 1.0f;
    // 0 in the middle, 1 at a corner.
    const float d = std::sqrt(x * x + y * y) / std::sqrt(2.0f);
    // The floor keeps the division below away from zero.
    const float smooth = std::clamp(s.vignetteSmoothness, 0.001f, 1.0f);
    // With smoothness 0.5, d = 0.75 gives t = 0.5, hence half the intensity.
    const float t = std::clamp((d - (1.0f - smooth)) / smooth, 0.0f, 1.0f);
    return std::clamp(s.vignetteIntensity, 0.0f, 1.0f) * t * t * (3.0f - 2.0f * t);
}

} // namespace engine
