// Every level of the regular campaign at Easy, played whole by the enemy bot, which warms up, keeps
// the beat and deals with whichever enemy the scene shows: it wins each one, with at least the
// lowest medal, and the win is saved. Each level is its own ctest entry.

#include "enemies/records/common/EnemiesConfiguration.h"
#include "tests/scenarios/EnemyBot.h"

#include <set>
#include <string>
#include <vector>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

/// Every kind the bot knows.
constexpr bots::Tactics ALL_KINDS{.tapThieves = true,
                                  .swipeSniffers = true,
                                  .empDummies = true,
                                  .fightDesolderers = true,
                                  .swipeHorlobombs = true,
                                  .swipeZappers = true};

/// The kinds the level's Easy stage orders.
std::set<EnemyType> OrderedKinds(const std::string& levelName) {
    std::set<EnemyType> kinds;
    game::testing::TestEngine scratch;
    PlayableConfig config =
        PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(levelName, Difficulty::Easy);
    auto enemies = EnemiesConfiguration::FromGamePlay(*config.GamePlayConfig, levelName);
    if (enemies)
        for (const auto& order : enemies->TimelineItems)
            kinds.insert(order.Type);
    return kinds;
}

class CampaignLevelTest : public ::testing::TestWithParam<int> {
protected:
    std::string Name() const { return (GetParam() < 10 ? "Level_0" : "Level_") + std::to_string(GetParam()); }
};

TEST_P(CampaignLevelTest, TheBotWinsAtEasy) {
    const LevelTiming timing = TimingOf(Name(), Difficulty::Easy);
    ASSERT_GT(timing.floors, 0);
    TempFolder folder("campaign-" + Name());
    bots::EnemyLog log;
    bots::RecordingSession session;
    // The dummies' tutorial done offers the workers' EMP, as it is by the time dummies come.
    const LevelRun run = bots::PlayWithBot("0:" + std::to_string(GetParam()) + ":Easy", timing, ALL_KINDS,
                                           folder, log, session, GetParam() >= 6);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    EXPECT_EQ(run.floorsBuilt, timing.floors);
    const std::set<EnemyType> kinds = OrderedKinds(Name());
    EXPECT_EQ(kinds.count(EnemyType::Thief) != 0, GetParam() >= 2) << "thieves come from level 2 on";
    if (kinds.count(EnemyType::Thief)) {
        EXPECT_GT(log.tapsOnThieves, 0);
    }
    if (kinds.count(EnemyType::Horlobomb) || kinds.count(EnemyType::Zapper)) {
        EXPECT_GT(log.swipesOnHorlobombs + log.swipesOnZappers, 0);
    }
    EXPECT_GE(run.score, LowestMedalOf(Name(), Difficulty::Easy, engine::Application::DEFAULT_IDENTIFIER));
}

INSTANTIATE_TEST_SUITE_P(Easy, CampaignLevelTest, ::testing::Range(1, 25),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return (info.param < 10 ? "Level_0" : "Level_") + std::to_string(info.param);
                         });

} // namespace
} // namespace game::scenarios
