#include "frame/records/GamePlayConfig.h"

#include "frame/records/JsonReader.h"

namespace game {

void GamePlayConfig::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "medalsNeededToUnlock", MedalsNeededToUnlock);
    JsonReader::Read(json, "tutorialPages", TutorialPages);
    JsonReader::Read(json, "rewards", LevelRewards);
    JsonReader::Read(json, "construction", ConstructionConfiguration);
    // A null block keeps the default, as every other key does.
    if (auto enemies = json.find("enemies"); enemies != json.end() && !enemies->is_null())
        EnemiesBlock = std::make_shared<const nlohmann::json>(*enemies);
}

} // namespace game
