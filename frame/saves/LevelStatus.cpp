/*
 * Converts a level's map of stages to and from JSON under a single key, which must stay the same
 * in both directions.
 */
#include "frame/saves/LevelStatus.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void LevelStatus::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "levelDifficultyStatus", LevelDifficultyStatusMap);
}

nlohmann::ordered_json LevelStatus::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["levelDifficultyStatus"] = JsonWriter::Write(LevelDifficultyStatusMap);
    return json;
}

} // namespace game
