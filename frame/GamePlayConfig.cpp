/*
 * Fills one difficulty's gameplay settings from a JSON object, one key per field; "rewards" and
 * "construction" go to the longer-named LevelRewards and ConstructionConfiguration.
 */
#include "frame/GamePlayConfig.h"

#include "frame/JsonReader.h"

namespace game {

void GamePlayConfig::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "medalsNeededToUnlock", MedalsNeededToUnlock);
    JsonReader::Read(json, "tutorialPages", TutorialPages);
    JsonReader::Read(json, "rewards", LevelRewards);
    JsonReader::Read(json, "construction", ConstructionConfiguration);
    JsonReader::Read(json, "enemies", EnemiesConfiguration);
}

} // namespace game
