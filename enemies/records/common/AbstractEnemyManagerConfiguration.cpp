/*
 * Reads the quantity alone; a record without it keeps the numbers set at construction.
 */
#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void AbstractEnemyManagerConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "quantity", EnemyQuantity);
}

} // namespace game
