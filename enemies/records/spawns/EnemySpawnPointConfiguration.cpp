/*
 * Reads the name that spawn orders refer to and the viewport position it stands for.
 */
#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemySpawnPointConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "name", Name);
    JsonReader::Read(json, "coordinates", Coordinates);
}

} // namespace game
