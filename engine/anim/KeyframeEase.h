#pragma once
// Eases of armature keyframes: how a value moves from one key to the next. Kept here, small and
// separate from the tween eases, so armature data reads the same whatever the tween library offers.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyframeEase {
    Linear,
    /// Holds the key's value until the next key.
    Step,
    /// Quadratic in, out and in-out.
    In,
    Out,
    InOut,
    /// Overshooting back eases (the standard 1.70158 overshoot).
    InBack,
    OutBack,
};

/// Eased progress for a linear progress t in [0, 1]; 0 and 1 map to 0 and 1 (Step gives 0 below 1).
float EvaluateKeyframeEase(KeyframeEase ease, float t);

/// The ease written as in the data ("Linear", "Step", "In", "Out", "InOut", "InBack", "OutBack"), or
/// nothing for an unknown name.
std::optional<KeyframeEase> ParseKeyframeEase(std::string_view name);

} // namespace engine
