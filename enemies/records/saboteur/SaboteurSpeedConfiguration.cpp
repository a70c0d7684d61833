/*
 * Reads the walking and the escape speed as whole numbers, both through PathSpeed instead of the
 * plain reader.
 */
#include "enemies/records/saboteur/SaboteurSpeedConfiguration.h"

#include "enemies/records/common/PathSpeed.h"
#include "frame/records/JsonReader.h"

namespace game {

void SaboteurSpeedConfiguration::FromJson(const nlohmann::json& json) {
    PathSpeed::Read(json, "moving", Moving);
    PathSpeed::Read(json, "runningAway", RunningAway);
}

} // namespace game
