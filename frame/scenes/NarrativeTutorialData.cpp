/*
 * Reads the tutorial type of the replay record from its JSON object.
 */
#include "frame/scenes/NarrativeTutorialData.h"

#include "frame/records/JsonReader.h"

namespace game {

void NarrativeTutorialData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "TutorialType", TutorialType);
}

} // namespace game
