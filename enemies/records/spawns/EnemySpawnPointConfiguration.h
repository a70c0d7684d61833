#pragma once
// A spawn point of "Common/Enemies".

#include "engine/core/Vec2.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class EnemySpawnPointConfiguration {
public:
    /// The name orders refer to.
    std::string Name{};
    /// Viewport units of the main camera: (0, 0) bottom left, (1, 1) top right.
    engine::Vec2 Coordinates{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
