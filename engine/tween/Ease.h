#pragma once
// Easing curves of the tweens: Linear and the standard Penner set, by value and by name (content
// files name their eases, e.g. "OutBack").

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of eases; the enum runs from 0 to EASE_COUNT - 1.
inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;
/// What a value tween uses unless told otherwise.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// The eased progress for a linear progress t in [0, 1] (clamped); 0 at 0 and exactly 1 at 1.
/// Back and Elastic leave [0, 1] on the way.
float EaseValue(Ease ease, float t);
/// The ease's name as content writes it ("InOutQuad").
std::string_view EaseName(Ease ease);
/// The ease of that exact name, or nothing.
std::optional<Ease> TryParseEase(std::string_view name);
/// The ease of that exact name; throws std::invalid_argument naming the unknown ease.
Ease ParseEase(std::string_view name);

} // namespace engine
