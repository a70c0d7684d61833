#include "enemies/records/saboteur/SaboteurSpeedConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void SaboteurSpeedConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "moving", Moving);
    JsonReader::Read(json, "runningAway", RunningAway);
}

} // namespace game
