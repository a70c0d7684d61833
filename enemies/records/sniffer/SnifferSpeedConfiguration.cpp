/*
 * Reads the path speed through PathSpeed, but the gravity scale of the fall with the plain reader.
 */
#include "enemies/records/sniffer/SnifferSpeedConfiguration.h"

#include "enemies/records/common/PathSpeed.h"
#include "frame/records/JsonReader.h"

namespace game {

void SnifferSpeedConfiguration::FromJson(const nlohmann::json& json) {
    PathSpeed::Read(json, "path", Path);
    JsonReader::Read(json, "fallGravity", FallGravity);
}

} // namespace game
