/*
 * Reads the base class's version fields first, then the life points and the nested speed block.
 */
#include "enemies/records/thief/ThiefMkConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ThiefMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    JsonReader::Read(json, "lifePoints", LifePoints);
    JsonReader::Read(json, "speed", Speed);
}

} // namespace game
