/*
 * Turns linear progress into eased progress with one closed formula per curve, and translates
 * between eases and their names. EaseValue settles both ends first, so its formulas see only
 * progress strictly between 0 and 1; the power and bounce curves share small helpers. Nothing here
 * keeps state. Names are looked up by position in a table that has to stay in step with the enum.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Radians per unit of 10t: a wave takes 3 units, so 0.3 of the tween.
constexpr float ELASTIC = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

// Indexed by the enum's value, so the order must match Ease exactly. A surplus name does not
// compile, but a forgotten one leaves an empty entry at the end.
constexpr std::array<std::string_view, EASE_COUNT> NAMES = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four parabolas, each reaching 1 where the next takes over. As n is d squared, the first gets to
// 1 at t = 1/d; the others are centred on their own low point and raised to it. At t = 0.5 the
// second gives about 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

// The power family: t^n in, its mirror out, the two halves joined in-out.
float PowerIn(float t, int n) {
    return Pow(t, n);
}
float PowerOut(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float PowerInOut(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

} // namespace

// The negated first test also sends NaN to 0. With t inside (0, 1), the square roots of the Circ
// curves never see a negative number.
float EaseValue(Ease ease, float t) {
    // Exact ends whatever the curve's rounding (expo and elastic never reach 1 on their own).
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return PowerIn(t, 2);
    case Ease::OutQuad:
        return PowerOut(t, 2);
    case Ease::InOutQuad:
        return PowerInOut(t, 2);
    case Ease::InCubic:
        return PowerIn(t, 3);
    case Ease::OutCubic:
        return PowerOut(t, 3);
    case Ease::InOutCubic:
        return PowerInOut(t, 3);
    case Ease::InQuart:
        return PowerIn(t, 4);
    case Ease::OutQuart:
        return PowerOut(t, 4);
    case Ease::InOutQuart:
        return PowerInOut(t, 4);
    case Ease::InQuint:
        return PowerIn(t, 5);
    case Ease::OutQuint:
        return PowerOut(t, 5);
    case Ease::InOutQuint:
        return PowerInOut(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InElastic:
        // The power term swells the wave towards the end: at t = 0.5 it is 2^-5 and the sine 0.5,
        // giving -0.015625.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) /
                         2.0f
                   : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT) /
                             2.0f +
                         1.0f;
    case Ease::InBack:
        // Negative until t = BACK / (BACK + 1), about 0.63, with a dip of about -0.1 near t =
        // 0.42.
        return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f
                   ? (4.0f * t * t * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
                   : (Pow(2.0f * t - 2.0f, 2) * ((BACK_IN_OUT + 1.0f) * (2.0f * t - 2.0f) + BACK_IN_OUT) +
                      2.0f) /
                         2.0f;
    case Ease::InBounce:
        // OutBounce run backwards and upside down.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    // A negative value becomes a huge index, so the one bound check covers both sides.
    auto i = static_cast<size_t>(ease);
    return i < NAMES.size() ? NAMES[i] : std::string_view{};
}

std::optional<Ease> TryParseEase(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name)
            return static_cast<Ease>(i);
    return std::nullopt;
}

Ease ParseEase(std::string_view name) {
    if (auto ease = TryParseEase(name))
        return *ease;
    throw std::invalid_argument("unknown tween ease \"" + std::string(name) + "\"");
}

} // namespace engine
