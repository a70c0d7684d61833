#pragma once
// Turns a score into the medals won against a level's reward thresholds.

#include "frame/records/LevelReward.h"
#include "frame/records/LevelRewardType.h"

#include <vector>

namespace game {

class LevelRewardsHelper {
public:
    static constexpr const char* TAG = "LevelRewardsHelper";

    static LevelRewardsHelper& Instance();

    /// The medal types (BRONZE, SILVER, GOLD; never MAXSCORE or NONE) whose value the score
    /// reaches, in list order.
    std::vector<LevelRewardType> GetWonRewards(int score, const std::vector<LevelReward>& rewards) const;
    /// The highest of GOLD, SILVER and BRONZE whose value the score reaches, found by type; NONE
    /// otherwise. Any list length is safe.
    LevelRewardType GetHighestWonReward(int score, const std::vector<LevelReward>& rewards) const;
    /// The recap's medal slot: GOLD 2, SILVER 1, anything else 0.
    int GetIndexForLevelRewardType(LevelRewardType rewardType) const;
};

} // namespace game
