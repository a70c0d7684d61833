/*
 * Checks how a score is turned into medals and how each reward type maps to a slot. The first test
 * feeds a score and a list of thresholds to LevelRewardsHelper, then compares both the full list
 * of won medals and the highest one. The second walks a small table of slots.
 */
#include "level/progression/LevelRewardsHelper.h"

#include "ProgressionTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using M = LevelRewardType;

// Builds a threshold list in the order given, for rows that need fewer or other entries than the
// standard list.
std::vector<LevelReward> Rewards(std::initializer_list<std::pair<M, int>> entries) {
    std::vector<LevelReward> rewards;
    for (auto [type, value] : entries) {
        LevelReward reward;
        reward.Type = type;
        reward.Value = value;
        rewards.push_back(reward);
    }
    return rewards;
}

struct RewardCase {
    const char* name;
    int score;
    std::vector<LevelReward> rewards;
    // Order matters here: the vectors are compared element by element, so medals are expected from
    // bronze upwards.
    std::vector<M> won;
    // NONE when no medal is won, which goes with an empty list.
    M highest;
};

class LevelRewardsHelperTest : public testing::FrameTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LevelRewardsHelperTest, MedalsWonByScore) {
    const RewardCase& c = GetParam();
    LevelRewardsHelper& helper = LevelRewardsHelper::Instance();
    EXPECT_EQ(helper.GetWonRewards(c.score, c.rewards), c.won);
    EXPECT_EQ(helper.GetHighestWonReward(c.score, c.rewards), c.highest);
}

// Thresholds are inclusive: 1000 wins bronze and 999 wins nothing. A score of 2500 passes 1000 and
// 2000 but not gold, so it gives bronze and silver. Only listed medals can be won: 5000 against a
// lone bronze entry gives bronze. A MAXSCORE entry of 10 is far below 5000 and still yields
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelRewardsHelperTest,
    ::testing::Values(
        RewardCase{
            "BetweenSilverAndGold", 2500, testing::StandardRewards(), {M::BRONZE, M::SILVER}, M::SILVER},
        RewardCase{"BelowBronze", 999, testing::StandardRewards(), {}, M::NONE},
        RewardCase{
            "AboveMaxScore", 5000, testing::StandardRewards(), {M::BRONZE, M::SILVER, M::GOLD}, M::GOLD},
        RewardCase{
            "ExactlyAtAThreshold", 2000, testing::StandardRewards(), {M::BRONZE, M::SILVER}, M::SILVER},
        RewardCase{"ExactlyAtBronze", 1000, testing::StandardRewards(), {M::BRONZE}, M::BRONZE},
        RewardCase{"OnlyBronzeListed", 5000, Rewards({{M::BRONZE, 1000}}), {M::BRONZE}, M::BRONZE},
        RewardCase{"TwoListed",
                   2500,
                   Rewards({{M::BRONZE, 1000}, {M::SILVER, 2000}}),
                   {M::BRONZE, M::SILVER},
                   M::SILVER},
        RewardCase{"NothingListed", 5000, {}, {}, M::NONE},
        RewardCase{"MaxScoreIsNeverAMedal", 5000, Rewards({{M::MAXSCORE, 10}, {M::NONE, 0}}), {}, M::NONE}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

using RecapSlotTest = testing::FrameTest;

// Slots are not unique: BRONZE, MAXSCORE and NONE share slot 0, so a slot can't be turned back
// into a reward type.
TEST_F(RecapSlotTest, EachRewardTypeHasItsSlot) {
    const std::pair<M, int> table[] = {
        {M::BRONZE, 0}, {M::SILVER, 1}, {M::GOLD, 2}, {M::MAXSCORE, 0}, {M::NONE, 0}};
    for (auto [type, slot] : table)
        EXPECT_EQ(LevelRewardsHelper::Instance().GetIndexForLevelRewardType(type), slot) << EnumName(type);
}

} // namespace
} // namespace game
