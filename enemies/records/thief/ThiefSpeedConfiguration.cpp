/*
 * Reads the thief's speeds and the two percentages by which its loot slows it, all as whole
 * numbers with the plain reader and without the PathSpeed step of other enemies.
 */
#include "enemies/records/thief/ThiefSpeedConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ThiefSpeedConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "arriving", Arriving);
    JsonReader::Read(json, "attackingNormalWeight", AttackingNormalWeight);
    JsonReader::Read(json, "attackingLoadedReducePercentage", AttackingLoadedReducePercentage);
    JsonReader::Read(json, "attackingHeavyReducePercentage", AttackingHeavyReducePercentage);
    JsonReader::Read(json, "escapingFirstStep", EscapingFirstStep);
    JsonReader::Read(json, "escapingSecondStep", EscapingSecondStep);
}

} // namespace game
