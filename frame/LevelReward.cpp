/*
 * Reads a reward's type and value from one JSON object.
 */
#include "frame/LevelReward.h"

#include "frame/JsonReader.h"

namespace game {

void LevelReward::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "type", Type);
    JsonReader::Read(json, "value", Value);
}

} // namespace game
