/*
 * Fills the chosen-level record from a JSON object, reading each field by a key spelled like the
 * field.
 */
#include "frame/scenes/LevelData.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "GameLoopIndex", GameLoopIndex);
    JsonReader::Read(json, "LevelNumber", LevelNumber);
    JsonReader::Read(json, "LevelName", LevelName);
    JsonReader::Read(json, "Difficulty", Difficulty);
}

} // namespace game
