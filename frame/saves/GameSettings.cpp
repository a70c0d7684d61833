#include "frame/saves/GameSettings.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void GameSettings::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "Version", Version);
    JsonReader::Read(json, "Latency", Latency);
    JsonReader::Read(json, "IsCalibrated", IsCalibrated);
    JsonReader::Read(json, "IsFirstLaunch", IsFirstLaunch);
    JsonReader::Read(json, "LastCalibrationVersion", LastCalibrationVersion);
    JsonReader::Read(json, "GameOptions", GameOptions);
    JsonReader::Read(json, "RateUsInfo", RateUsInfo);
}

nlohmann::ordered_json GameSettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Version"] = JsonWriter::Write(Version);
    json["Latency"] = JsonWriter::Write(Latency);
    json["IsCalibrated"] = JsonWriter::Write(IsCalibrated);
    json["IsFirstLaunch"] = JsonWriter::Write(IsFirstLaunch);
    json["LastCalibrationVersion"] = JsonWriter::Write(LastCalibrationVersion);
    json["GameOptions"] = JsonWriter::Write(GameOptions);
    json["RateUsInfo"] = JsonWriter::Write(RateUsInfo);
    return json;
}

} // namespace game
