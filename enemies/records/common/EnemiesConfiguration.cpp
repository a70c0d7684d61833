#include "enemies/records/common/EnemiesConfiguration.h"

#include "frame/records/GamePlayConfig.h"
#include "frame/records/JsonReader.h"
#include "frame/records/JsonResourceLoader.h"

namespace game {

void EnemiesConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "timeline", TimelineItems);
}

std::optional<EnemiesConfiguration> EnemiesConfiguration::FromGamePlay(const GamePlayConfig& gamePlay,
                                                                       const std::string& resource) {
    if (!gamePlay.EnemiesBlock)
        return std::nullopt;
    return JsonResourceLoader::Read<EnemiesConfiguration>(resource + " (\"enemies\")",
                                                          *gamePlay.EnemiesBlock);
}

} // namespace game
