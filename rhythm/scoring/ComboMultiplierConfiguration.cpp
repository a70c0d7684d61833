/*
 * Fills the combo settings from JSON; their limits are checked afterwards by
 * AbstractScoringSystemHelper::CheckScoringSystem.
 */
#include "rhythm/scoring/ComboMultiplierConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ComboMultiplierConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "min", Min);
    JsonReader::Read(json, "max", Max);
    JsonReader::Read(json, "feverModeMultiplier", FeverModeMultiplier);
}

} // namespace game
