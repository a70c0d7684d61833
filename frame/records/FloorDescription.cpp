/*
 * Fills one floor record from its JSON object; the nested offset converts through its own
 * FromJson.
 */
#include "frame/records/FloorDescription.h"

#include "frame/records/JsonReader.h"

namespace game {

void FloorDescription::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "number", Number);
    JsonReader::Read(json, "filename", Filename);
    JsonReader::Read(json, "offset", Offset);
}

} // namespace game
