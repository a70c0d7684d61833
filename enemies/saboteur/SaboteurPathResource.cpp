/*
 * Loads a path and refuses one the saboteur could not walk, so the path manager can index
 * waypoints by attack point.
 */
#include "enemies/saboteur/SaboteurPathResource.h"

#include "frame/records/JsonReader.h"

#include <string>

namespace game {

// The fields are filled before the checks, so after a throw the object holds the rejected data and
// should be dropped.
void SaboteurPathResource::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "waypoints", Waypoints);
    JsonReader::Read(json, "attackPoints", AttackPoints);
    JsonReader::Read(json, "escapePath", EscapePath);
    JsonReader::Read(json, "arrivalPoint", ArrivalPoint);
    if (Waypoints.empty())
        throw JsonReader::FieldError("waypoints", "a path needs at least one waypoint");
    if (AttackPoints.empty())
        throw JsonReader::FieldError("attackPoints", "the saboteur needs at least one attack point");
    // With 5 waypoints, 0 to 4 pass and 5 throws.
    for (int index : AttackPoints)
        if (index < 0 || index >= static_cast<int>(Waypoints.size()))
            throw JsonReader::FieldError("attackPoints",
                                         "index " + std::to_string(index) + " is not a waypoint");
    if (EscapePath.empty())
        throw JsonReader::FieldError("escapePath", "the saboteur needs a way out");
}

} // namespace game
