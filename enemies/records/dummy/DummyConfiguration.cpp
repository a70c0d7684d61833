/*
 * Reads the dummy kind's paths and three version blocks, and looks up a spawn point's path among
 * them.
 */
#include "enemies/records/dummy/DummyConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void DummyConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "paths", Paths);
    JsonReader::Read(json, "mk1", Mk1);
    JsonReader::Read(json, "mk2", Mk2);
    JsonReader::Read(json, "mk3", Mk3);
}

const EnemyPathConfiguration* DummyConfiguration::FindPath(const std::string& spawnPointName) const {
    // The result points into Paths, so it is valid only while this record lives and Paths is
    // unchanged.
    return EnemyPathConfiguration::FindFirst(Paths, spawnPointName);
}

} // namespace game
