/*
 * Reads the spawn fields through the base class, then the call number that
 * AbstractSaboteur::CallEnemy matches.
 */
#include "enemies/records/saboteur/CalledEnemy.h"

#include "frame/records/JsonReader.h"

namespace game {

void CalledEnemy::FromJson(const nlohmann::json& json) {
    AbstractEnemySpawn::FromJson(json);
    JsonReader::Read(json, "callingOrder", CallingOrder);
}

} // namespace game
