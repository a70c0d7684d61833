/*
 * Reads a path's waypoints and refuses an empty list, whether the key is missing or its array
 * holds nothing.
 */
#include "enemies/records/common/EnemyPathResource.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemyPathResource::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "waypoints", Waypoints);
    if (Waypoints.empty())
        throw JsonReader::FieldError("waypoints", "a path needs at least one waypoint");
}

} // namespace game
