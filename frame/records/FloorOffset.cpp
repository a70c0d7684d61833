/*
 * Fills the offset from two case-sensitive keys; "vertical" would be ignored and leave 0.
 */
#include "frame/records/FloorOffset.h"

#include "frame/records/JsonReader.h"

namespace game {

void FloorOffset::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "Vertical", Vertical);
    JsonReader::Read(json, "horizontal", Horizontal);
}

} // namespace game
