/*
 * Reads one reward threshold; PlayableConfigLoader later requires the values to rise from BRONZE
 * to MAXSCORE.
 */
#include "frame/records/LevelReward.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelReward::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "type", Type);
    JsonReader::Read(json, "value", Value);
}

} // namespace game
