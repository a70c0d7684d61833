#pragma once
// The tower a playable builds.

#include "frame/records/DecorPosition.h"
#include "frame/records/FloorDescription.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

class TowerDescription {
public:
    /// The ground point; its y is the ground level of the site.
    game::DecorPosition GroundPosition{};
    /// Bottom up; their count completes the tower.
    std::vector<game::FloorDescription> Floors{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
