// Every level of the first game loop at Easy, played whole: steady taps on the beat build the tower
// and win, taps at random moments do not.

#include "LevelScenarioSupport.h"

#include <string>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

// The number goes into the level argument and the save lookup, the name into the timing and medal
// lookups, so both must mean the same level.
struct FirstLoopLevel {
    int number;
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in failure messages
// instead of raw bytes.
void PrintTo(const FirstLoopLevel& level, std::ostream* out) {
    *out << level.name;
}

class FirstLoopLevelsTest : public ::testing::TestWithParam<FirstLoopLevel> {
protected:
    // Number 3 gives "0:3:Easy".
    std::string Level() const { return "0:" + std::to_string(GetParam().number) + ":Easy"; }
    LevelTiming Timing() const { return TimingOf(GetParam().name, Difficulty::Easy); }
};

TEST_P(FirstLoopLevelsTest, AnOnBeatPlayerBuildsEveryFloorAndWins) {
    const LevelTiming timing = Timing();
    // With zero floors, the floor count check below could pass without anything being built.
    ASSERT_GT(timing.floors, 0);
    TempFolder folder("loop-onbeat");
    LevelRun run = PlayLevel(Level(), OnBeatPlayer(timing), folder.path);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    EXPECT_EQ(run.floorsBuilt, timing.floors);
    EXPECT_TRUE(run.feverAtEnd);

    // Reads the same folder the run was played in, so it must come after PlayLevel and before the
    // folder goes away.
    SavedStage saved = ReadSavedStage(folder.path, 0, GetParam().number, Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(saved.status.BestScore, run.score);
    const int bronze =
        LowestMedalOf(GetParam().name, Difficulty::Easy, engine::Application::DEFAULT_IDENTIFIER);
    // A threshold of zero would make the score check below meaningless.
    ASSERT_GT(bronze, 0);
    EXPECT_GE(run.score, bronze);
    // Must stop the test when empty, as the next line dereferences it.
    ASSERT_TRUE(saved.status.WonMedals.has_value());
    EXPECT_FALSE(saved.status.WonMedals->empty());
}

// Expects an outright loss, and a saved status that exists yet is not completed.
TEST_P(FirstLoopLevelsTest, ACarelessPlayerDoesNotWin) {
    TempFolder folder("loop-careless");
    LevelRun run = PlayLevel(Level(), CarelessPlayer(Timing(), 11), folder.path);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_LOST);

    SavedStage saved = ReadSavedStage(folder.path, 0, GetParam().number, Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_NE(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
}

INSTANTIATE_TEST_SUITE_P(Easy, FirstLoopLevelsTest,
                         ::testing::Values(FirstLoopLevel{1, "Level_01"}, FirstLoopLevel{2, "Level_02"},
                                           FirstLoopLevel{3, "Level_03"}, FirstLoopLevel{4, "Level_04"},
                                           FirstLoopLevel{5, "Level_05"}, FirstLoopLevel{6, "Level_06"}),
                         [](const ::testing::TestParamInfo<FirstLoopLevel>& info) {
                             // Becomes the test's suffix, so names must be unique and use only
                             // letters, digits and underscores.
                             return info.param.name;
                         });

} // namespace
} // namespace game::scenarios
