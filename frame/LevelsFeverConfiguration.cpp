/*
 * Reads the shield's maximum protection points, the single setting taken from this JSON object.
 */
#include "frame/LevelsFeverConfiguration.h"

#include "frame/JsonReader.h"

namespace game {

void LevelsFeverConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "shieldMaxProtectionPoints", ShieldMaxProtectionPoints);
}

} // namespace game
