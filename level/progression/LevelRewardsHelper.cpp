/*
 * Compares a score with a level's reward thresholds, either collecting each medal reached or
 * picking the best one. It keeps no state, and a score equal to a threshold counts as reaching it.
 */
#include "level/progression/LevelRewardsHelper.h"

#include "engine/core/Engine.h"

namespace game {

namespace {

bool IsMedal(LevelRewardType type) {
    return type == LevelRewardType::BRONZE || type == LevelRewardType::SILVER ||
           type == LevelRewardType::GOLD;
}

} // namespace

LevelRewardsHelper& LevelRewardsHelper::Instance() {
    return engine::Engine::Current().Local<LevelRewardsHelper>();
}

std::vector<LevelRewardType>
LevelRewardsHelper::GetWonRewards(int score, const std::vector<LevelReward>& rewards) const {
    std::vector<LevelRewardType> won;
    // With BRONZE at 100, SILVER at 200 and GOLD at 300, a score of 250 gives BRONZE and SILVER.
    for (const LevelReward& reward : rewards)
        if (reward.Value <= score && IsMedal(reward.Type))
            won.push_back(reward.Type);
    return won;
}

// Tries types from best to worst, so list order does not matter: 250 against thresholds 100, 200
// and 300 fails GOLD and returns SILVER.
LevelRewardType LevelRewardsHelper::GetHighestWonReward(int score,
                                                        const std::vector<LevelReward>& rewards) const {
    // Found by type rather than by position, so a short or odd list is never read past its end.
    for (LevelRewardType type : {LevelRewardType::GOLD, LevelRewardType::SILVER, LevelRewardType::BRONZE})
        for (const LevelReward& reward : rewards)
            if (reward.Type == type && score >= reward.Value)
                return type;
    return LevelRewardType::NONE;
}

int LevelRewardsHelper::GetIndexForLevelRewardType(LevelRewardType rewardType) const {
    switch (rewardType) {
    case LevelRewardType::GOLD:
        return 2;
    case LevelRewardType::SILVER:
        return 1;
    // BRONZE shares slot 0 with NONE, so the index alone cannot tell whether a medal was won.
    default:
        return 0;
    }
}

} // namespace game
