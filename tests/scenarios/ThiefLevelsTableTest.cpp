// Every other level that sends thieves is tuned as Level_02 at Medium is: a bot that keeps the beat,
// taps each thief and deals with the level's other enemies wins without an escape; the same bot
// leaving the thieves alone loses each thief's loot, and the session reports each escape. The
// saboteur of Levels 05 and 06 is left alone: the level's end waits for its escape.

#include "EnemyBot.h"

#include <algorithm>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

struct ThiefLevelCase {
    const char* level; // the command line's level
    const char* name;
    Difficulty difficulty;
    const char* version;
    int thieves;
};

/// How many of the session's reports start with `prefix` ("lost Thief ", any version).
int Reports(const bots::RecordingSession& session, const std::string& prefix) {
    return static_cast<int>(std::count_if(session.controls.begin(), session.controls.end(),
                                          [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}

class ThiefLevelsTest : public ::testing::TestWithParam<ThiefLevelCase> {};

TEST_P(ThiefLevelsTest, TappingEachThiefWinsAndIgnoringThemCostsPoints) {
    const ThiefLevelCase& c = GetParam();
    const LevelTiming timing = TimingOf(c.name, c.difficulty);
    bots::Tactics hunter;
    hunter.tapThieves = true;
    hunter.swipeSniffers = true;
    hunter.empDummies = true;
    hunter.fightDesolderers = true;
    bots::Tactics ignorer = hunter;
    ignorer.tapThieves = false;

    struct Outcome {
        LevelRun run;
        bots::EnemyLog log;
        bots::RecordingSession session;
    };
    auto play = [&](const bots::Tactics& tactics, Outcome& out) {
        TempFolder folder(tactics.tapThieves ? "thief-level-hunter" : "thief-level-ignorer");
        out.run = bots::PlayWithBot(c.level, timing, tactics, folder, out.log, out.session, true);
    };
    const std::string controlled = std::string("controlled Thief ") + c.version;
    const std::string lost = std::string("lost Thief ") + c.version;

    Outcome hunted;
    play(hunter, hunted);
    ASSERT_TRUE(hunted.run.reachedRecap) << hunted.run.failure;
    EXPECT_EQ(hunted.run.state, State::DONE_WON);
    // A saboteur's calls may send more thieves than the timeline orders.
    EXPECT_GE(hunted.session.Count(controlled), c.thieves);
    EXPECT_EQ(Reports(hunted.session, "lost Thief "), 0) << "no thief escapes";

    Outcome robbed;
    play(ignorer, robbed);
    ASSERT_TRUE(robbed.run.reachedRecap) << robbed.run.failure;
    EXPECT_GE(robbed.session.Count(lost), c.thieves) << "each escape is reported as a loss of control";
    EXPECT_EQ(Reports(robbed.session, "controlled Thief "), 0);
    EXPECT_LT(robbed.run.score, hunted.run.score);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ThiefLevelsTest,
    ::testing::Values(ThiefLevelCase{"1:2:Hard", "Level_02", Difficulty::Hard, "Mk2", 3},
                      ThiefLevelCase{"0:3:Medium", "Level_03", Difficulty::Medium, "Mk1", 2},
                      ThiefLevelCase{"1:3:Hard", "Level_03", Difficulty::Hard, "Mk2", 3},
                      ThiefLevelCase{"0:4:Medium", "Level_04", Difficulty::Medium, "Mk1", 2},
                      ThiefLevelCase{"1:4:Hard", "Level_04", Difficulty::Hard, "Mk2", 3},
                      ThiefLevelCase{"0:5:Medium", "Level_05", Difficulty::Medium, "Mk1", 2},
                      ThiefLevelCase{"1:5:Hard", "Level_05", Difficulty::Hard, "Mk2", 3},
                      ThiefLevelCase{"0:6:Medium", "Level_06", Difficulty::Medium, "Mk1", 2},
                      ThiefLevelCase{"1:6:Hard", "Level_06", Difficulty::Hard, "Mk2", 3}),
    [](const ::testing::TestParamInfo<ThiefLevelCase>& info) {
        return std::string(info.param.name) + (info.param.difficulty == Difficulty::Hard ? "Hard" : "Medium");
    });

} // namespace
} // namespace game::scenarios
