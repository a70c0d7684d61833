/*
 * Fills the spawn points shared by enemies from the "spawnPoints" key.
 */
#include "frame/EnemiesCommonConfiguration.h"

#include "frame/JsonReader.h"

namespace game {

void EnemiesCommonConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "spawnPoints", SpawnPoints);
}

} // namespace game
