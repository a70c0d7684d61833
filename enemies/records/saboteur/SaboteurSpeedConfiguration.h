#pragma once
// A saboteur version's speeds, world units per second.

#include <nlohmann/json.hpp>

namespace game {

class SaboteurSpeedConfiguration {
public:
    /// Walking speed along its path.
    int Moving = 0;
    /// Speed of its escape once frozen.
    int RunningAway = 0;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
