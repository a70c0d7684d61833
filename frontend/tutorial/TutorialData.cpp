/*
 * Fills one tutorial page from its JSON record. The root is required to be an object first; then
 * seven strings are read under keys spelled exactly like their members.
 */
#include "frontend/tutorial/TutorialData.h"

#include "frame/records/JsonReader.h"

namespace game {

void TutorialData::FromJson(const nlohmann::json& json) {
    JsonReader::RequireObject(json);
    JsonReader::Read(json, "Title", Title);
    JsonReader::Read(json, "Subtitle", Subtitle);
    JsonReader::Read(json, "ExplanationType", ExplanationType);
    JsonReader::Read(json, "ExplanationMessage", ExplanationMessage);
    JsonReader::Read(json, "InstructionTitle", InstructionTitle);
    JsonReader::Read(json, "InstructionMessage", InstructionMessage);
    JsonReader::Read(json, "InstructionImage", InstructionImage);
}

} // namespace game
