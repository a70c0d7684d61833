#pragma once
// One floor of a tower.

#include "frame/records/FloorOffset.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class FloorDescription {
public:
    /// The floor's number, reported as the last built floor.
    int Number{0};
    /// Resource path of the floor's sprite.
    std::string Filename{};
    /// Placement correction.
    game::FloorOffset Offset{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
