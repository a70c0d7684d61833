/*
 * Converts the analytics record from and to a JSON object; the reader and the writer must keep
 * using the same key.
 */
#include "frame/saves/GameAnalytics.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void GameAnalytics::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "firstGameLoopDuration", FirstGameLoopDuration);
}

nlohmann::ordered_json GameAnalytics::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["firstGameLoopDuration"] = JsonWriter::Write(FirstGameLoopDuration);
    return json;
}

} // namespace game
