/*
 * Reads the floor cost from JSON, under a key that starts in lower case unlike the field.
 */
#include "frame/records/ConstructionConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ConstructionConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "requiredPointsToBuildAFloor", RequiredPointsToBuildAFloor);
}

} // namespace game
