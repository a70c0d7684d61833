/*
 * Reads the base class's version fields first, then the nested speed block and the life points.
 */
#include "enemies/records/zapper/ZapperMkConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ZapperMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    JsonReader::Read(json, "speed", Speed);
    JsonReader::Read(json, "lifePoints", LifePoints);
}

} // namespace game
