/*
 * Reads the patrol speed and the energy ball's speed as whole numbers with the plain reader.
 */
#include "enemies/records/zapper/ZapperSpeedConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ZapperSpeedConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "moving", Moving);
    JsonReader::Read(json, "attackLaser", AttackLaser);
}

} // namespace game
