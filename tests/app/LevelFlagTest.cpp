/*
 * Exercises the level choice given as LOOP:LEVEL:DIFFICULTY, from its text form to the saved game.
 * The first tests call the parser alone and need no game or data folder. The fixture tests then
 * run a headless game on a temporary folder and look at its exit status, at the current level
 * record held by the LevelSceneLoader singleton, or at the progress read back from disk. Syntax is
 * checked before content, so a well-formed value can still be turned down once the level list is
 * consulted.
 */
#include "app/CommandLine.h"
#include "app/GameDriver.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "level/progression/LevelsProgressionManager.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/HeadlessDriver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// A level is picked either by number or by name: a numeric case expects an empty name, and a named
// case expects number 0.
struct GoodLevel {
    const char* text;
    int loop;
    int number;
    const char* name;
    Difficulty difficulty;
};

TEST(LevelFlagTest, ParsesLoopLevelAndStage) {
    // Stage names match in any letter case, and a digit works too: in "0:2:1" the last part, 1,
    // gives Easy.
    const GoodLevel cases[] = {
        {"0:1:Easy", 0, 1, "", Difficulty::Easy},
        {"1:6:Hard", 1, 6, "", Difficulty::Hard},
        {"0:3:training", 0, 3, "", Difficulty::Training},
        {"0:2:MEDIUM", 0, 2, "", Difficulty::Medium},
        {"0:2:1", 0, 2, "", Difficulty::Easy},
        {"0:Debug_level:Medium", 0, 0, "Debug_level", Difficulty::Medium},
        {"0:Level-01:Easy", 0, 0, "Level-01", Difficulty::Easy},
    };
    for (const GoodLevel& c : cases) {
        SCOPED_TRACE(c.text);
        LevelChoice choice;
        // An empty string means success. ASSERT leaves the whole test at the first refused value,
        // so the fields below are compared only after a successful parse.
        ASSERT_EQ(CommandLine::ParseLevel(c.text, choice), "");
        EXPECT_EQ(choice.gameLoopIndex, c.loop);
        EXPECT_EQ(choice.levelNumber, c.number);
        EXPECT_EQ(choice.levelName, c.name);
        EXPECT_EQ(choice.difficulty, c.difficulty);
    }
}

TEST(LevelFlagTest, RefusesMalformedValuesWithAReason) {
    struct Bad {
        const char* text;
        const char* reason; // a word the message must hold
    };
    // An empty part still counts as a part: "0:1" fails on the part count, while "0:1:" has three
    // parts and fails on its stage. Level 0 is refused as a number, which keeps 0 free to mark a
    // choice made by name.
    const Bad cases[] = {
        {"", "three parts"},
        {"0:1", "three parts"},
        {"0:1:Easy:x", "three parts"},
        {"-1:1:Easy", "game loop"},
        {"x:1:Easy", "game loop"},
        {"0::Easy", "level is missing"},
        {"0:0:Easy", "level number"},
        {"0:../secret:Easy", "level name"},
        {"0:a/b:Easy", "level name"},
        {"0:1:Extreme", "stage"},
        {"0:1:None", "stage"},
        {"0:1:4", "stage"},
        {"0:1:", "stage"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        LevelChoice choice;
        // 42 occurs in none of the inputs, so a parser that stored the level before checking the
        // stage would show here: "0:1:Extreme" would leave 1.
        choice.levelNumber = 42;
        const std::string error = CommandLine::ParseLevel(c.text, choice);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(choice.levelNumber, 42) << "a refused value leaves the choice as it was";
    }
}

TEST(LevelFlagTest, TheCommandLineCarriesTheChoiceOrAUsageError) {
    CommandLine::Result good = CommandLine::Parse({"--headless", "--level", "0:2:Medium"});
    ASSERT_EQ(good.error, "");
    ASSERT_TRUE(good.options.level.has_value());
    EXPECT_EQ(good.options.level->levelNumber, 2);
    EXPECT_EQ(good.options.level->difficulty, Difficulty::Medium);

    CommandLine::Result missing = CommandLine::Parse({"--level"});
    EXPECT_NE(missing.error.find("--level needs a value"), std::string::npos);
    CommandLine::Result bad = CommandLine::Parse({"--level", "0:1:Sometimes"});
    EXPECT_NE(bad.error.find("--level takes LOOP:LEVEL:DIFFICULTY"), std::string::npos);
    EXPECT_FALSE(bad.options.level.has_value());
}

class LevelFlagDriverTest : public ::testing::Test {
protected:
    // Runs before each test body, so content is registered before a test constructs a GameDriver
    // directly.
    void SetUp() override { GameDriver::RegisterContent(); }

    std::vector<std::string> Args(const std::string& level) {
        return testing::HeadlessDriver(folder.root()).Frames(2).Level(level).Args();
    }

    // GoogleTest builds a new fixture for each test, so tests don't share this folder, but the
    // cases looped over inside one test do.
    testing::TempDataFolder folder{"levelflag"};
};

TEST_F(LevelFlagDriverTest, ContentThatLacksTheLevelExitsWithTwo) {
    // Syntax is fine, but the shipped level list has two loops, 24 levels, and loop 0 has no Hard stage.
    for (const char* level : {"2:1:Easy", "0:25:Easy", "0:1:Hard", "1:1:Easy", "0:NoSuchLevel:Easy"}) {
        // Loop indexes start at 0, so with two loops 2 is the first one out of range, just as 25
        // is the first number past 24 levels.
        SCOPED_TRACE(level);
        EXPECT_EQ(GameDriver::Main(Args(level)), 2);
    }
    // This value already fails in parsing, yet it ends with the same status as a level that the
    // content lacks.
    EXPECT_EQ(GameDriver::Main(Args("0:1:Sometimes")), 2);
}

TEST_F(LevelFlagDriverTest, TheChoiceFillsTheCurrentLevelRecordBeforeTheFirstScene) {
    struct Case {
        const char* level;
        int loop;
        int number;
        const char* name;
        Difficulty difficulty;
    };
    // The record holds both number and name, whichever was given: 3 is resolved to "Level_03", and
    // "Level_02", parsed with number 0, ends up with number 2.
    const Case cases[] = {
        {"0:3:Medium", 0, 3, "Level_03", Difficulty::Medium},
        {"1:6:Hard", 1, 6, "Level_06", Difficulty::Hard},
        {"0:Level_02:Training", 0, 2, "Level_02", Difficulty::Training},
        {"0:Debug_level:Medium", 0, 1, "Debug_level", Difficulty::Medium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CommandLine::Result parsed = CommandLine::Parse(Args(c.level));
        ASSERT_EQ(parsed.error, "");
        // Driving the game by hand instead of through Main lets the record be read while the
        // driver is still alive. The driver is destroyed at the end of each pass, before the next
        // case starts its own.
        GameDriver driver(parsed.options);
        driver.Start();
        const LevelData* data = LevelSceneLoader::Instance().CurrentLevelData;
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GameLoopIndex, c.loop);
        EXPECT_EQ(data->LevelNumber, c.number);
        EXPECT_EQ(data->LevelName, c.name);
        EXPECT_EQ(data->Difficulty, c.difficulty);
    }
}

TEST_F(LevelFlagDriverTest, TheLevelSceneWithoutAChoicePlaysTheDebugLevel) {
    {
        CommandLine::Result parsed =
            testing::HeadlessDriver(folder.root()).Frames(2).Scene("LevelScene").Parse();
        ASSERT_EQ(parsed.error, "");
        GameDriver driver(parsed.options);
        driver.Start();
        const LevelData* data = LevelSceneLoader::Instance().CurrentLevelData;
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->LevelName, "Debug_level");
        EXPECT_EQ(data->Difficulty, Difficulty::Medium);
    }

    // Another first scene chooses nothing (started once the first game has ended: one game at a
    // time holds the data folder).
    CommandLine::Result splash = testing::HeadlessDriver(folder.root()).Parse();
    GameDriver other(splash.options);
    other.Start();
    // The first game did set this pointer on the same singleton, so null also shows that its
    // record does not carry over into the next game.
    EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
}

// The level's game loop is the campaign its result goes to, as after the map's switch: a Hard stage
// is saved in the hard campaign's list (started at once), the regular list gets nothing, and the
// saved campaign is the level's.
TEST_F(LevelFlagDriverTest, TheChosenLoopIsTheCampaignTheLevelSavesInto) {
    struct Case {
        const char* level;
        int loop;
        Difficulty difficulty;
    };
    // Both cases play level 3, which is why the lookup below uses the fixed key 3.
    for (const Case& c : {Case{"1:3:Hard", 1, Difficulty::Hard}, Case{"0:3:Medium", 0, Difficulty::Medium}}) {
        SCOPED_TRACE(c.level);
        // A new folder for each case keeps the first run's saved Hard result out of the second
        // run's data. It is declared before the driver and so outlives it.
        testing::TempDataFolder run{"levelflag-loop"};
        testing::HeadlessDriver driver(run.root());
        driver.Frames(30).Scene("LevelScene").Level(c.level);
        ASSERT_EQ(driver.Main(), 0);
        testing::HeadlessDriver::WithSavedData(driver.dataDir(), [&] {
            LevelsProgressionManager& progression = LevelsProgressionManager::Instance();
            progression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
            const GameStatus* status = progression.GetGameStatus();
            // Inside the lambda, ASSERT returns from the lambda only, so the remaining case still
            // runs.
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->SelectedGameLoopIndex, c.loop);
            for (int loop = 0; loop < static_cast<int>(status->GameLoopStatusList.size()); ++loop) {
                const auto& levels = status->GameLoopStatusList[static_cast<size_t>(loop)].LevelsStatusMap;
                auto level = levels.find(3);
                const bool saved =
                    level != levels.end() && level->second.LevelDifficultyStatusMap.count(c.difficulty) != 0;
                // Checks both directions: for "1:3:Hard", loop 1 must hold a Hard entry for level
                // 3 and loop 0 must not.
                EXPECT_EQ(saved, loop == c.loop) << "loop " << loop;
            }
        });
    }
}

} // namespace
} // namespace game
