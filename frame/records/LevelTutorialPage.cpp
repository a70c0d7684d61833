/*
 * Reads a tutorial page, which holds nothing but its asset name.
 */
#include "frame/records/LevelTutorialPage.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelTutorialPage::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "name", Name);
}

} // namespace game
