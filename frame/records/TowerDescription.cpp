/*
 * Reads the ground point and the floors; the list's order matters, lowest floor first.
 */
#include "frame/records/TowerDescription.h"

#include "frame/records/JsonReader.h"

namespace game {

void TowerDescription::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "position", GroundPosition);
    JsonReader::Read(json, "floors", Floors);
}

} // namespace game
