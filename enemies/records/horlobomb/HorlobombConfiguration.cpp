/*
 * Reads the horlobomb kind's paths and three version blocks, and looks up a spawn point's path.
 */
#include "enemies/records/horlobomb/HorlobombConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void HorlobombConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "paths", Paths);
    JsonReader::Read(json, "mk1", Mk1);
    JsonReader::Read(json, "mk2", Mk2);
    JsonReader::Read(json, "mk3", Mk3);
}

const EnemyPathConfiguration* HorlobombConfiguration::FindPath(const std::string& spawnPointName) const {
    // The name is sought inside the entry's text: an entry "LeftTop" also serves a point named
    // "Left", and the earlier entry wins.
    for (const EnemyPathConfiguration& path : Paths)
        if (path.SpawnPoint.find(spawnPointName) != std::string::npos)
            return &path;
    return nullptr;
}

} // namespace game
