#pragma once
// A path resource ("Paths/" + kind + "/" + name): its waypoints in world units, relative to the
// object the path is placed under (the main camera).

#include "engine/core/Vec2.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace game {

class EnemyPathResource {
public:
    std::vector<engine::Vec2> Waypoints{};

    /// A path needs at least one waypoint.
    void FromJson(const nlohmann::json& json);
};

} // namespace game
