/*
 * Reads the shared version fields, then the path speed, which throws when given as 0 or less, and
 * the shield.
 */
#include "enemies/records/desolderer/DesoldererMkConfiguration.h"

#include "enemies/records/common/PathSpeed.h"
#include "frame/records/JsonReader.h"

namespace game {

void DesoldererMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    PathSpeed::Read(json, "speed", Speed);
    JsonReader::Read(json, "shield", Shield);
}

} // namespace game
