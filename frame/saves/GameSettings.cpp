/*
 * Converts the settings record, with its nested options and rating record, from and to a JSON
 * object. Reading also checks the latency and throws a FieldError when it is out of range; writing
 * makes no such check.
 */
#include "frame/saves/GameSettings.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

#include <fmt/format.h>

namespace game {

void GameSettings::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "Version", Version);
    // The range test below is a negated "inside the range", so that a NaN, for which every
    // comparison is false, is refused too. Both ends pass: 0 and 1 are accepted, 1.2 throws.
    // Version is already set by then, and the fields after Latency are not yet read.
    JsonReader::Read(json, "Latency", Latency);
    // A latency no calibration or entry gives would be taken off every tap of every level.
    if (!(Latency >= 0.0f && Latency <= MAX_LATENCY))
        throw JsonReader::FieldError("Latency",
                                     fmt::format("the latency {} is out of the range 0 to {} seconds",
                                                 json.at("Latency").dump(), MAX_LATENCY));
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
