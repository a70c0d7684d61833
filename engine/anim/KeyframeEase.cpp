/*
 * Turns a keyframe's ease and a linear progress into eased progress, and reads an ease from its
 * exact, case-sensitive name. Neither function keeps state, so they can be called in any order.
 */
#include "engine/anim/KeyframeEase.h"

namespace engine {

namespace {
constexpr float BACK_OVERSHOOT = 1.70158f;
} // namespace

float EvaluateKeyframeEase(KeyframeEase ease, float t) {
    // Both ends are pinned before the formulas run, so rounding cannot disturb them and Step gets
    // its jump to 1 here.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case KeyframeEase::Linear:
        return t;
    case KeyframeEase::Step:
        return 0.0f;
    case KeyframeEase::In:
        return t * t;
    case KeyframeEase::Out:
        return t * (2.0f - t);
    case KeyframeEase::InOut:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case KeyframeEase::InBack:
        return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
    case KeyframeEase::OutBack: {
        // InBack turned half round: at t = 0.5 InBack gives about -0.088 and this about 1.088, so
        // results can leave [0, 1].
        float u = t - 1.0f;
        return 1.0f + u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT);
    }
    }
    return t;
}

std::optional<KeyframeEase> ParseKeyframeEase(std::string_view name) {
    struct Named {
        std::string_view name;
        KeyframeEase ease;
    };
    static constexpr Named NAMES[] = {
        {"Linear", KeyframeEase::Linear},   {"Step", KeyframeEase::Step},   {"In", KeyframeEase::In},
        {"Out", KeyframeEase::Out},         {"InOut", KeyframeEase::InOut}, {"InBack", KeyframeEase::InBack},
        {"OutBack", KeyframeEase::OutBack},
    };
    for (const Named& n : NAMES)
        if (n.name == name)
            return n.ease;
    return std::nullopt;
}

} // namespace engine
