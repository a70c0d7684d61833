#pragma once
// A saboteur path resource ("Paths/Saboteur/" + name): its waypoints in world units under the main
// camera, the waypoint indices where it stops, and its escape waypoints, the last being where it
// leaves the screen.

#include "engine/core/Vec2.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace game {

class SaboteurPathResource {
public:
    std::vector<engine::Vec2> Waypoints{};
    std::vector<int> AttackPoints{};
    std::vector<engine::Vec2> EscapePath{};
    /// Unused by the saboteur; kept for the path's authors.
    std::vector<engine::Vec2> ArrivalPoint{};

    /// A path needs waypoints, at least one attack point among them and an escape.
    void FromJson(const nlohmann::json& json);
};

} // namespace game
