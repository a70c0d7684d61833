#pragma once
// A zapper version's speeds, world units per second.

#include <nlohmann/json.hpp>

namespace game {

class ZapperSpeedConfiguration {
public:
    /// Patrol speed along its diagonals.
    int Moving = 0;
    /// Speed of its energy ball.
    int AttackLaser = 0;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
