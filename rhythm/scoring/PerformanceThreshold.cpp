/*
 * Fills one scoring row from JSON. Whether its minimum fits among its neighbours is checked later,
 * over the whole table, by AbstractScoringSystemHelper::CheckScoringSystem.
 */
#include "rhythm/scoring/PerformanceThreshold.h"

#include "frame/records/JsonReader.h"

namespace game {

void PerformanceThreshold::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "rhythmicPerformanceMinimumScore", rhythmicPerformanceMinimumScore);
    JsonReader::Read(json, "scorePoints", ScorePoints);
    JsonReader::Read(json, "constructionPoints", ConstructionPoints);
    JsonReader::Read(json, "grade", Grade);
}

} // namespace game
