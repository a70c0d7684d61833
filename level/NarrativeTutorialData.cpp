/*
 * Fills the record from JSON by reading the "TutorialType" key into its field.
 */
#include "level/NarrativeTutorialData.h"

#include "frame/JsonReader.h"

namespace game {

void NarrativeTutorialData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "TutorialType", TutorialType);
}

} // namespace game
