/*
 * Reads the spawn fields through the base class, then the second at which the order is due.
 */
#include "enemies/records/spawns/EnemiesTimelineItem.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemiesTimelineItem::FromJson(const nlohmann::json& json) {
    AbstractEnemySpawn::FromJson(json);
    JsonReader::Read(json, "timeInSeconds", TimeInSeconds);
}

} // namespace game
