/*
 * Reads the base class's version fields first, then the nested "speed" block into its own record.
 */
#include "enemies/records/sniffer/SnifferMkConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void SnifferMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    JsonReader::Read(json, "speed", Speed);
}

} // namespace game
