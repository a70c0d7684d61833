/*
 * Reads a floor's number, file name and offset through JsonReader, one key each.
 */
#include "frame/FloorDescription.h"

#include "frame/JsonReader.h"

namespace game {

void FloorDescription::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "number", Number);
    JsonReader::Read(json, "filename", Filename);
    JsonReader::Read(json, "offset", Offset);
}

} // namespace game
