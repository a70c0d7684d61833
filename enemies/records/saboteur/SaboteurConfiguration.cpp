/*
 * Loads the spawn-point paths and the six version blocks, and finds a path by spawn-point name.
 */
#include "enemies/records/saboteur/SaboteurConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void SaboteurConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "paths", Paths);
    JsonReader::Read(json, "mk0", Mk0);
    JsonReader::Read(json, "mk1", Mk1);
    JsonReader::Read(json, "mk2", Mk2);
    JsonReader::Read(json, "mk3", Mk3);
    JsonReader::Read(json, "mk4", Mk4);
    JsonReader::Read(json, "mk5", Mk5);
}

// A substring test in file order: "spawn1" also matches an earlier "spawn10". The result points
// into Paths, so it lasts only while that list is unchanged.
const EnemyPathConfiguration* SaboteurConfiguration::FindPath(const std::string& spawnPointName) const {
    for (const EnemyPathConfiguration& path : Paths)
        if (path.SpawnPoint.find(spawnPointName) != std::string::npos)
            return &path;
    return nullptr;
}

} // namespace game
