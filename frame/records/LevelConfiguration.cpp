/*
 * Fills one level entry; the medal list is replaced whole, and one bad element rejects all of it.
 */
#include "frame/records/LevelConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "name", Name);
    JsonReader::Read(json, "configurationFile", ConfigurationFile);
    JsonReader::Read(json, "medalsNeededToUnlockByGameLoop", MedalsNeededToUnlockByGameLoop);
}

} // namespace game
