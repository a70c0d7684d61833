/*
 * Converts one stage's progress to and from a JSON object; reading and writing must use the same
 * three keys, or a saved value would not be found again.
 */
#include "frame/saves/LevelDifficultyStatus.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void LevelDifficultyStatus::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "levelDifficultyState", LevelDifficultyState);
    JsonReader::Read(json, "bestScore", BestScore);
    JsonReader::Read(json, "medals", WonMedals);
}

nlohmann::ordered_json LevelDifficultyStatus::ToJson() const {
    // ordered_json keeps insertion order, so the assignments below fix the key order.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["levelDifficultyState"] = JsonWriter::Write(LevelDifficultyState);
    json["bestScore"] = JsonWriter::Write(BestScore);
    json["medals"] = JsonWriter::Write(WonMedals);
    return json;
}

} // namespace game
