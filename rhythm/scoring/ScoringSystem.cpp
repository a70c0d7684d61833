/*
 * Reads a whole scoring table from one JSON object, rows and combo settings included. Rules
 * between values are left to AbstractScoringSystemHelper::CheckScoringSystem.
 */
#include "rhythm/scoring/ScoringSystem.h"

#include "frame/records/JsonReader.h"

namespace game {

void ScoringSystem::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "floorBonus", FloorBonus);
    JsonReader::Read(json, "saboteurRanAwayBonus", SaboteurRanAwayBonus);
    JsonReader::Read(json, "extraSecondBonus", ExtraSecondBonus);
    JsonReader::Read(json, "performancesThresholds", PerformancesThresholds);
    JsonReader::Read(json, "comboMultiplier", ComboMultiplier);
}

} // namespace game
