/*
 * Reads a tutorial page, which takes only a name from its JSON.
 */
#include "frame/LevelTutorialPage.h"

#include "frame/JsonReader.h"

namespace game {

void LevelTutorialPage::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "name", Name);
}

} // namespace game
