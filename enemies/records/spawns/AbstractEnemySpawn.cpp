/*
 * Reads kind, version and spawn-point name, the part that called enemies and timeline items share.
 */
#include "enemies/records/spawns/AbstractEnemySpawn.h"

#include "frame/records/JsonReader.h"

namespace game {

void AbstractEnemySpawn::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "type", Type);
    JsonReader::Read(json, "version", Version);
    JsonReader::Read(json, "spawnPoint", SpawnPointName);
}

} // namespace game
