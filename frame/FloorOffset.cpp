/*
 * Reads a floor's two offsets; the keys differ in case, "Vertical" but "horizontal".
 */
#include "frame/FloorOffset.h"

#include "frame/JsonReader.h"

namespace game {

void FloorOffset::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "Vertical", Vertical);
    JsonReader::Read(json, "horizontal", Horizontal);
}

} // namespace game
