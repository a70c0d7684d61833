#pragma once
// The bounds of the level score's combo multiplier and its factor in fever mode.

#include <nlohmann/json_fwd.hpp>

namespace game {

class ComboMultiplierConfiguration {
public:
    /// Lowest combo multiplier in normal mode.
    int Min{0};
    /// Highest combo multiplier in normal mode.
    int Max{0};
    /// Applied to the bounds and the combo in fever mode; at least 1 (the combo is divided by it).
    int FeverModeMultiplier{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
