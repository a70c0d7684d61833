/*
 * Reads a tower's floors and its ground position, whose JSON key is just "position".
 */
#include "frame/TowerDescription.h"

#include "frame/JsonReader.h"

namespace game {

void TowerDescription::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "position", GroundPosition);
    JsonReader::Read(json, "floors", Floors);
}

} // namespace game
