/*
 * Reads a decor position's two coordinates from the keys "x" and "y".
 */
#include "frame/DecorPosition.h"

#include "frame/JsonReader.h"

namespace game {

void DecorPosition::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "x", X);
    JsonReader::Read(json, "y", Y);
}

} // namespace game
