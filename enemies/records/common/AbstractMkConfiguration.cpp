/*
 * Reads the fields shared by version blocks; the desolderer and dummy records call it before their
 * own keys.
 */
#include "enemies/records/common/AbstractMkConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void AbstractMkConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "damages", Damages);
    JsonReader::Read(json, "version", Version);
}

} // namespace game
