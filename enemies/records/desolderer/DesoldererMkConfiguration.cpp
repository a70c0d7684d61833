#include "enemies/records/desolderer/DesoldererMkConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void DesoldererMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    JsonReader::Read(json, "speed", Speed);
    JsonReader::Read(json, "shield", Shield);
}

} // namespace game
