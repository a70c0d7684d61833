/*
 * Reads the shared spawn points as one list from the "spawnPoints" key.
 */
#include "enemies/records/common/EnemiesCommonConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemiesCommonConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "spawnPoints", SpawnPoints);
}

} // namespace game
