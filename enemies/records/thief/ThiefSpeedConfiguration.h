#pragma once
// A thief version's speeds: world units per second, and percentages of speed lost with its loot.

#include <nlohmann/json.hpp>

namespace game {

class ThiefSpeedConfiguration {
public:
    /// From the spawn point to the first corner.
    int Arriving = 0;
    /// Circling the scaffolding.
    int AttackingNormalWeight = 0;
    /// Percent of speed lost once loaded.
    int AttackingLoadedReducePercentage = 0;
    /// Percent of speed lost once heavy.
    int AttackingHeavyReducePercentage = 0;
    int EscapingFirstStep = 0;
    int EscapingSecondStep = 0;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
