#include "enemies/records/common/EnemyPathConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemyPathConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "spawnPoint", SpawnPoint);
    JsonReader::Read(json, "path", Path);
    JsonReader::Read(json, "startPointIndex", StartPointIndex);
    JsonReader::Read(json, "reverse", Reverse);
    // Found only when an enemy takes the entry, mid-level: refused here, where the file is named.
    if (Path.empty())
        throw JsonReader::FieldError("path", "a path entry needs the name of its path resource");
}

const EnemyPathConfiguration*
EnemyPathConfiguration::FindFirst(const std::vector<EnemyPathConfiguration>& paths,
                                  const std::string& spawnPointName) {
    for (const EnemyPathConfiguration& entry : paths)
        if (entry.SpawnPoint.find(spawnPointName) != std::string::npos)
            return &entry;
    return nullptr;
}

} // namespace game
