#pragma once
// The gameplay file of one difficulty of a playable.

#include "frame/ConstructionConfiguration.h"
#include "frame/EnemiesConfiguration.h"
#include "frame/LevelReward.h"
#include "frame/LevelTutorialPage.h"

#include <nlohmann/json.hpp>
#include <optional>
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
    /// The enemy timeline; none: a level without enemies.
    std::optional<game::EnemiesConfiguration> EnemiesConfiguration{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
