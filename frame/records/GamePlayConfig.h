#pragma once
// The gameplay file of one difficulty of a playable.

#include "frame/records/ConstructionConfiguration.h"
#include "frame/records/LevelReward.h"
#include "frame/records/LevelTutorialPage.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GamePlayConfig {
public:
    /// Read but not used by any rule.
    int MedalsNeededToUnlock{0};
    /// Pages of the paged tutorial shown before the level.
    std::vector<game::LevelTutorialPage> TutorialPages{};
    /// BRONZE, SILVER, GOLD, MAXSCORE; none when the file has no "rewards".
    std::optional<std::vector<game::LevelReward>> LevelRewards{};
    /// Construction requirement.
    game::ConstructionConfiguration ConstructionConfiguration{};
    /// The "enemies" block as written; null: a level without enemies. The enemies read it into their
    /// own timeline record (EnemiesConfiguration) when the level's hub loads.
    std::shared_ptr<const nlohmann::json> EnemiesBlock{};
    /// The resource the record was read from (not a key of the file), so that later checks of its
    /// blocks can name it; empty for a record built in code.
    std::string Resource{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
