#pragma once
// Construction requirement of a gameplay.

#include <nlohmann/json_fwd.hpp>

namespace game {

class ConstructionConfiguration {
public:
    /// Points that fill the scaffolding gauge and build one floor.
    int RequiredPointsToBuildAFloor{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
