/*
 * Reads a position from the lower-case keys x and y of a JSON object.
 */
#include "frame/records/DecorPosition.h"

#include "frame/records/JsonReader.h"

namespace game {

void DecorPosition::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "x", X);
    JsonReader::Read(json, "y", Y);
}

} // namespace game
