/*
 * Copies a path entry's four keys into its fields; a missing key keeps the default, index 0 or not
 * reversed.
 */
#include "enemies/records/EnemyPathConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemyPathConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "spawnPoint", SpawnPoint);
    JsonReader::Read(json, "path", Path);
    JsonReader::Read(json, "startPointIndex", StartPointIndex);
    JsonReader::Read(json, "reverse", Reverse);
}

} // namespace game
