/*
 * Converts the progress record from and to a JSON object. Reading also notes whether the text held
 * a list of loops at all, which the list alone cannot show.
 */
#include "frame/saves/GameStatus.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void GameStatus::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "gameLoopStatusList", GameLoopStatusList);
    // A null list counts as missing, while an empty one counts as present: null gives false here
    // and [] gives true.
    const auto list = json.is_object() ? json.find("gameLoopStatusList") : json.end();
    HasGameLoopStatusList = list != json.end() && !list->is_null();
    JsonReader::Read(json, "gamePlayProgressSet", GamePlayProgressMap);
    JsonReader::Read(json, "selectedGameLoopIndex", SelectedGameLoopIndex);
    JsonReader::Read(json, "totalPlayedTime", TotalPlayedTimeInSeconds);
}

nlohmann::ordered_json GameStatus::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["gameLoopStatusList"] = JsonWriter::Write(GameLoopStatusList);
    json["gamePlayProgressSet"] = JsonWriter::Write(GamePlayProgressMap);
    json["selectedGameLoopIndex"] = JsonWriter::Write(SelectedGameLoopIndex);
    json["totalPlayedTime"] = JsonWriter::Write(TotalPlayedTimeInSeconds);
    return json;
}

} // namespace game
