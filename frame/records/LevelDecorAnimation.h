#pragma once
// The optional back-and-forth movement of a template decor item.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class LevelDecorAnimation {
public:
    /// Name of the tween ease.
    std::string Ease{};
    /// Axis of the movement, by name.
    std::string Orientation{};
    /// Distance moved.
    float Magnitude{0.0f};
    /// Seconds per move.
    float Duration{0.0f};
    /// Whether the item comes back.
    bool RoundTrip{false};
    /// Mirror the item when it starts a move.
    bool FlipOnStart{false};
    /// Mirror it when it returns.
    bool FlipOnReturn{false};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
