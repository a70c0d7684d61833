/*
 * Fills TimelineItems from the block's "timeline" key by way of JsonReader.
 */
#include "frame/EnemiesConfiguration.h"

#include "frame/JsonReader.h"

namespace game {

void EnemiesConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "timeline", TimelineItems);
}

} // namespace game
