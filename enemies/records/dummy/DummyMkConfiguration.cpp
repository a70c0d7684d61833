/*
 * Reads the shared version fields, then the spawn settings and a speed that must be above 0 when
 * given.
 */
#include "enemies/records/dummy/DummyMkConfiguration.h"

#include "enemies/records/common/PathSpeed.h"
#include "frame/records/JsonReader.h"

namespace game {

void DummyMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    JsonReader::Read(json, "spawn", Spawn);
    PathSpeed::Read(json, "speed", Speed);
}

} // namespace game
