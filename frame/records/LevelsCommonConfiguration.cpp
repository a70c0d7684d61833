/*
 * Reads the settings common to the levels; the nested "fever" object fills its own record,
 * LevelsFeverConfiguration.
 */
#include "frame/records/LevelsCommonConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelsCommonConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "solidityPoints", SolidityPoints);
    JsonReader::Read(json, "fever", FeverConfiguration);
}

} // namespace game
