/*
 * Reads the fever shield's point limit from the object stored under "fever".
 */
#include "frame/records/LevelsFeverConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelsFeverConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "shieldMaxProtectionPoints", ShieldMaxProtectionPoints);
}

} // namespace game
