#pragma once
// The harm one attack or crash of an enemy version does, in percent.

#include <nlohmann/json.hpp>

namespace game {

class EnemyDamageConfiguration {
public:
    /// Construction points lost, in percent of the points of a floor.
    float ConstructionPointsPercentage = 0.0f;
    /// Solidity lost, in percent.
    float SolidityPointsPercentage = 0.0f;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
