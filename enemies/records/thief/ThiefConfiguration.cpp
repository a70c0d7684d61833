/*
 * Reads one block per version key, each into its own shared pointer.
 */
#include "enemies/records/thief/ThiefConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void ThiefConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "mk1", Mk1);
    JsonReader::Read(json, "mk2", Mk2);
    JsonReader::Read(json, "mk3", Mk3);
}

} // namespace game
