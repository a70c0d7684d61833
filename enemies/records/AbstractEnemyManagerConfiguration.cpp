/*
 * Fills the enemy quantity from the record's "quantity" key through the shared reader.
 */
#include "enemies/records/AbstractEnemyManagerConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void AbstractEnemyManagerConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "quantity", EnemyQuantity);
}

} // namespace game
