/*
 * Fills the points needed to build a floor from their JSON key.
 */
#include "frame/ConstructionConfiguration.h"

#include "frame/JsonReader.h"

namespace game {

void ConstructionConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "requiredPointsToBuildAFloor", RequiredPointsToBuildAFloor);
}

} // namespace game
