/*
 * Converts one loop's progress from and to a JSON object. Reader and writer share the key
 * spellings, so a key changed in one must change in the other.
 */
#include "frame/saves/GameLoopStatus.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void GameLoopStatus::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "levelsStatusMap", LevelsStatusMap);
    JsonReader::Read(json, "lastPlayedLevelNumber", LastPlayedLevelNumber);
}

nlohmann::ordered_json GameLoopStatus::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["levelsStatusMap"] = JsonWriter::Write(LevelsStatusMap);
    json["lastPlayedLevelNumber"] = JsonWriter::Write(LastPlayedLevelNumber);
    return json;
}

} // namespace game
