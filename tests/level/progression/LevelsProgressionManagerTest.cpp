/*
 * Drives the progression manager through wins, losses, starts and tutorials, then reads back what
 * it unlocked, counted and saved. A test calls Start to get a manager over fresh data, saves
 * results for stages, and queries states, scores and medals; StartAgain gives the manager of a
 * following run, which has to rebuild the same progress from the saved files. Edition and content
 * changes come before Start, because the set-up there already depends on them. Tables cover the
 * unlocking rules and the achievement flags, while single tests cover persistence, tutorials,
 * durations and the edition that wins a stage by itself.
 */
#include "level/progression/LevelsProgressionManager.h"

#include "ProgressionTestSupport.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Time.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/GameStatusStorageManager.h"
#include "frame/saves/RateUsInfo.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "level/progression/AchievementsData.h"
#include "level/progression/GameLoopHelper.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::ProgressionTest;
using testing::Stage;
using L = LevelDifficultyState;
using D = Difficulty;
using M = LevelRewardType;

// One result to save. It holds no game loop: the tests add the loop that is current when the win
// is saved.
struct Win {
    int level;
    Difficulty difficulty;
    int score;
    std::vector<LevelRewardType> medals;
    // Last and defaulted, so table rows spell it out only for a loss.
    bool won = true;
};

// The state one stage must have after all the wins. Loops count from 0 but levels from 1, so {1,
// 1, Hard} is level 1 of the second loop.
struct Expect {
    int gameLoop;
    int level;
    Difficulty difficulty;
    LevelDifficultyState state;
};

struct UnlockCase {
    const char* name;
    std::vector<Win> wins;
    int expectedGameLoopIndex;
    std::vector<Expect> expected;
};

class LevelsProgressionUnlockTest : public ProgressionTest,
                                    public ::testing::WithParamInterface<UnlockCase> {};

TEST_F(ProgressionTest, FreshStartUnlocksOnlyLevelOneAtTheFirstStage) {
    LevelsProgressionManager& manager = Start();
    ASSERT_NE(manager.GetGameStatus(), nullptr);
    EXPECT_EQ(manager.GameLoopIndex, 0);
    // A fresh start stores one loop, one level and one stage. Locked levels and stages have no
    // entry in these maps, so the sizes prove that nothing else was opened.
    ASSERT_EQ(manager.GetGameStatus()->GameLoopStatusList.size(), 1u);
    const auto& levels = manager.GetGameStatus()->GameLoopStatusList[0].LevelsStatusMap;
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels.at(1).LevelDifficultyStatusMap.size(), 1u);
    EXPECT_EQ(StateOf(manager, 0, 1, D::Training), L::Unlocked);
    EXPECT_EQ(manager.GetCurrentDifficulty(1), D::Training);
    EXPECT_TRUE(manager.ShouldShowNewlyUnlockedLevel(1));
    EXPECT_FALSE(manager.IsHardMode());
    EXPECT_EQ(manager.GetTotalWonRewards(), 0);
    // This is an index from 0, so 0 stands for level 1.
    EXPECT_EQ(manager.GetLastUnlockedLevelIndex(), 0);
}

TEST_P(LevelsProgressionUnlockTest, WinsUnlockTheRightStageLevelOrLoop) {
    const UnlockCase& c = GetParam();
    LevelsProgressionManager& manager = Start();
    // GameLoopIndex is read again for each win because a win can move the game to the next loop.
    // After the 39 wins of the regular loop it goes from 0 to 1, and the hard wins that follow are
    // saved under loop 1.
    for (const Win& win : c.wins)
        manager.SaveLevel(Stage(win.level, win.difficulty, manager.GameLoopIndex), win.won, win.score,
                          win.medals);
    EXPECT_EQ(manager.GameLoopIndex, c.expectedGameLoopIndex);
    for (const Expect& e : c.expected)
        EXPECT_EQ(StateOf(manager, e.gameLoop, e.level, e.difficulty), e.state)
            << "loop " << e.gameLoop << " level " << e.level << " " << EnumName(e.difficulty);
}

// Lists the wins in the order the game opens the stages: three per level, lowest first, then the
// next level. Up to level 13 this makes 39 wins, and with one bronze each there are enough medals
// for each next level.
std::vector<Win> RegularLoopUpTo(int last, std::vector<LevelRewardType> medals) {
    std::vector<Win> wins;
    for (int level = 1; level <= last; ++level)
        for (Difficulty d : {D::Training, D::Easy, D::Medium})
            wins.push_back({level, d, 1500, medals});
    return wins;
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's list.
std::vector<Win> Concat(std::vector<Win> a, const std::vector<Win>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Opening a level takes both the last stage of the level before and enough medals. Level 2 needs
// one: three wins without medals complete level 1 but leave level 2 locked, and a repeat of Medium
// with a bronze then opens it. Only the first stage of a new level or loop is opened.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelsProgressionUnlockTest,
    ::testing::Values(
        UnlockCase{"FirstStageUnlocksTheSecondOnly",
                   {{1, D::Training, 1200, {M::BRONZE}}},
                   0,
                   {{0, 1, D::Training, L::Completed},
                    {0, 1, D::Easy, L::Unlocked},
                    {0, 1, D::Medium, L::Locked},
                    {0, 2, D::Training, L::Locked}}},
        UnlockCase{"LossUnlocksNothing",
                   {{1, D::Training, 1200, {M::BRONZE}, false}},
                   0,
                   {{0, 1, D::Training, L::Unlocked}, {0, 1, D::Easy, L::Locked}}},
        UnlockCase{"LastStageWithoutTheMedalsLeavesTheNextLevelLocked",
                   {{1, D::Training, 500, {}}, {1, D::Easy, 500, {}}, {1, D::Medium, 500, {}}},
                   0,
                   {{0, 1, D::Medium, L::Completed}, {0, 2, D::Training, L::Locked}}},
        UnlockCase{
            "LastStageWithTheMedalsUnlocksTheNextLevel",
            {{1, D::Training, 500, {}}, {1, D::Easy, 500, {}}, {1, D::Medium, 1200, {M::BRONZE}}},
            0,
            {{0, 2, D::Training, L::Unlocked}, {0, 2, D::Easy, L::Locked}, {0, 3, D::Training, L::Locked}}},
        UnlockCase{"ALaterWinBringingTheMedalsUnlocksTheNextLevel",
                   {{1, D::Training, 500, {}},
                    {1, D::Easy, 500, {}},
                    {1, D::Medium, 500, {}},
                    {1, D::Medium, 1200, {M::BRONZE}}},
                   0,
                   {{0, 2, D::Training, L::Unlocked}}},
        UnlockCase{
            "LastLevelOfTheRegularLoopOpensTheHardLoop",
            RegularLoopUpTo(13, {M::BRONZE}),
            1,
            {{0, 13, D::Medium, L::Completed}, {1, 1, D::Hard, L::Unlocked}, {1, 2, D::Hard, L::Locked}}},
        UnlockCase{"LastLevelOfTheLastLoopChangesNothing",
                   Concat(RegularLoopUpTo(13, {M::BRONZE}),
                          [] {
                              // By the time these are saved the regular loop is complete and the
                              // index is already 1. There is no third loop, so the last of these
                              // wins must leave the index there.
                              std::vector<Win> hard;
                              for (int level = 1; level <= 13; ++level)
                                  hard.push_back({level, D::Hard, 1500, {M::BRONZE}});
                              return hard;
                          }()),
                   1,
                   {{1, 13, D::Hard, L::Completed}, {0, 1, D::Training, L::Completed}}}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

// Score and medals are kept separately, each from its own best run. The runs score 2500, 2800 and
// 1100 with two, one and one medals: the best score comes from the second run and the medals from
// the first.
TEST_F(ProgressionTest, BestScoreAndMedalsKeepTheBestRuns) {
    LevelsProgressionManager& manager = Start();
    const LevelData training = Stage(1, D::Training);
    manager.SaveLevel(training, true, 2500, {M::BRONZE, M::SILVER});
    manager.SaveLevel(training, true, 2800, {M::BRONZE});
    manager.SaveLevel(training, true, 1100, {M::BRONZE});
    const LevelDifficultyStatus& stage =
        manager.GetGameStatus()->GameLoopStatusList[0].LevelsStatusMap.at(1).LevelDifficultyStatusMap.at(
            D::Training);
    EXPECT_EQ(stage.BestScore, 2800) << "a higher score replaces the best even with fewer medals";
    ASSERT_TRUE(stage.WonMedals.has_value());
    EXPECT_EQ(*stage.WonMedals, (std::vector<M>{M::BRONZE, M::SILVER})) << "fewer medals never replace more";
    // With -1 as the loop, the answer is that of the current loop, which is loop 0 here.
    EXPECT_EQ(manager.GetScore(1, D::Training, -1), 2800);
    EXPECT_EQ(manager.GetScore(1, D::Easy, -1), 0) << "unlocked, never won";
    // A locked stage gives NO_SCORE, which differs from the 0 of a stage that is open but not yet
    // won.
    EXPECT_EQ(manager.GetScore(1, D::Medium, -1), GameLoopHelper::NO_SCORE);
    EXPECT_EQ(manager.GetScore(1, D::Training, 5), GameLoopHelper::NO_SCORE) << "a loop beyond the content";
    EXPECT_EQ(manager.GetHighestWonReward(1, D::Training, -1), M::SILVER);
    EXPECT_EQ(manager.GetHighestWonReward(1, D::None, -1), M::NONE);
    // The total counts the medals kept for the stage, not those of each run, which would add up to
    // four.
    EXPECT_EQ(manager.GetTotalWonRewards(), 2);
}

// States have a rank: unlocked, shown, started, completed. A request for a lower rank than the one
// already reached must leave the stage as it is, whether it comes from showing, starting or
// unlocking.
TEST_F(ProgressionTest, RaisingAStageNeverLowersIt) {
    LevelsProgressionManager& manager = Start();
    manager.SaveLevel(Stage(1, D::Training), true, 1200, {M::BRONZE});
    manager.SaveLevelStarted(Stage(1, D::Easy));
    manager.SaveShownLevelIfNeverShown(Stage(1, D::Easy));
    EXPECT_EQ(StateOf(manager, 0, 1, D::Easy), L::Started) << "showing a started stage";
    // Replaying the lower stage unlocks the stage after it again: it must not relock it.
    manager.SaveLevel(Stage(1, D::Training), true, 1300, {M::BRONZE});
    EXPECT_EQ(StateOf(manager, 0, 1, D::Easy), L::Started);
    EXPECT_EQ(StateOf(manager, 0, 1, D::Training), L::Completed);
    // Starting a completed stage again is the same rule at the top of the ranks.
    manager.SaveLevelStarted(Stage(1, D::Training));
    EXPECT_EQ(StateOf(manager, 0, 1, D::Training), L::Completed);
    EXPECT_TRUE(manager.HasLevelAlreadyBeenStarted(Stage(1, D::Easy)));
    EXPECT_EQ(manager.GetLastPlayedLevelIndex(), 0);
}

TEST_F(ProgressionTest, SavedProgressIsReadBackByANewRun) {
    {
        LevelsProgressionManager& manager = Start();
        manager.SaveLevel(Stage(1, D::Training), true, 2100, {M::BRONZE, M::SILVER});
        manager.SaveLevelStarted(Stage(1, D::Easy));
        manager.SaveCompletedTutorial(1);
        manager.SaveStartedTutorial(2);
    }
    const std::string file = ReadFile(dataDir / "gameStatus.json");
    // Checked first because the search below would also find nothing in an empty or missing file.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("levelsStatusMap"), std::string::npos) << "the progress file is enciphered";

    // From here the answers must come from the saved files. Both a completed and a started stage
    // are checked, as well as both kinds of tutorial progress.
    LevelsProgressionManager& again = StartAgain();
    EXPECT_EQ(StateOf(again, 0, 1, D::Training), L::Completed);
    EXPECT_EQ(StateOf(again, 0, 1, D::Easy), L::Started);
    EXPECT_EQ(again.GetScore(1, D::Training, 0), 2100);
    EXPECT_EQ(again.GetTotalWonRewards(), 2);
    EXPECT_TRUE(again.HasCompletedTutorial(GamePlayProgress::GAMEPLAY));
    EXPECT_TRUE(again.HasStartedTutorial(GamePlayProgress::THIEF_MK1));
    EXPECT_FALSE(again.HasStartedOrCompletedTutorial(GamePlayProgress::SNIFFER_MK1));
}

TEST_F(ProgressionTest, HardModeIsRestoredAndItsMedalsCountEverywhere) {
    {
        LevelsProgressionManager& manager = Start();
        // Winning all 39 regular stages switches to the hard loop without a call to
        // SwitchToHardMode, which is what the next assertion relies on.
        WinRegularUpTo(manager, 13, {M::BRONZE});
        ASSERT_TRUE(manager.IsHardMode());
        manager.SaveLevel(Stage(1, D::Hard, 1), true, 3500, {M::BRONZE, M::SILVER, M::GOLD});
    }
    LevelsProgressionManager& again = StartAgain();
    EXPECT_EQ(again.GameLoopIndex, 1);
    EXPECT_TRUE(again.IsHardMode());
    // One bronze on each of 13 levels times three stages makes 39, and the three medals of the
    // hard stage bring the total to 42.
    EXPECT_EQ(again.GetTotalWonRewards(), 13 * 3 + 3);
    again.SwitchToRegularMode();
    EXPECT_EQ(again.GameLoopIndex, 0);
    EXPECT_FALSE(again.IsHardMode());
    EXPECT_EQ(again.GetTotalWonRewards(), 13 * 3 + 3)
        << "the hard loop's medals also count in the regular one";
    EXPECT_TRUE(again.IsGameLoopComplete());
}

// The content has two loops, so valid indexes are 0 and 1. A saved 7 must become 1 and a saved -3
// must become 0, and in both cases the first stage of that loop must be open.
TEST_F(ProgressionTest, SavedLoopIndexOutsideTheContentIsClamped) {
    for (int saved : {7, -3}) {
        SCOPED_TRACE(saved);
        GameStatus status;
        status.SelectedGameLoopIndex = saved;
        // Written before the restart, so the next run finds the bad index in its saved progress.
        PersistenceManager::Instance().SaveGameStatus(status);
        auto summary = loader->Summary;
        loader.reset();
        Restart();
        MakeLoader();
        // Emptied for each pass, or the warning from the first value would satisfy the check for
        // the second.
        logs.clear();
        LevelsProgressionManager& manager = LevelsProgressionManager::Instance();
        DebugUtils::SetDebugEnabled(true); // the warning goes to the log only with the switch on
        // Init is called directly here so that the debug switch can be on for exactly this call.
        manager.Init(*loader, PersistenceManager::Instance());
        DebugUtils::SetDebugEnabled(false);
        EXPECT_EQ(manager.GameLoopIndex, saved > 0 ? 1 : 0);
        ASSERT_NE(manager.GetGameLoopStatusManager(), nullptr) << "a current loop always exists";
        // The first stage differs by loop: Training in loop 0, Hard in loop 1, which has no
        // Training.
        EXPECT_EQ(StateOf(manager, manager.GameLoopIndex, 1, saved > 0 ? D::Hard : D::Training), L::Unlocked);
        EXPECT_TRUE(Logged("outside the 2 game loops"));
    }
}

TEST_F(ProgressionTest, SwitchingToAHardModeSeveralLoopsAheadGrowsTheList) {
    // Three loops with one difficulty each, so the hard one is two steps ahead. It is set before
    // Start, which reads the loader's summary.
    loader->Summary = testing::Campaign({{D::Easy}, {D::Medium}, {D::Hard}}, 2);
    LevelsProgressionManager& manager = Start();
    manager.SwitchToHardMode();
    EXPECT_EQ(manager.GameLoopIndex, 2);
    // Going from loop 0 straight to loop 2 must also create an entry for loop 1, or index 2 would
    // lie beyond the end of the list.
    ASSERT_EQ(manager.GetGameStatus()->GameLoopStatusList.size(), 3u);
    EXPECT_EQ(StateOf(manager, 2, 1, D::Hard), L::Unlocked);
    manager.SaveLevel(Stage(1, D::Hard, 2), true, 1200, {M::BRONZE});
    EXPECT_EQ(manager.GetGameStatus()->SelectedGameLoopIndex, 2);
}

// The flags expected after one win, given the wins saved before it. The last win stands apart
// because the flags describe only what that win has just brought.
struct FlagsCase {
    const char* name;
    std::vector<Win> before;
    Win win;
    bool gold4;
    bool level13;
    bool goldOrSilver;
    bool hardMode;
};

class AchievementFlagsTest : public ProgressionTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(AchievementFlagsTest, EveryWinRewritesTheFlags) {
    const FlagsCase& c = GetParam();
    LevelsProgressionManager& manager = Start();
    // A reference to the shared asset that the manager writes to, so each save shows up here
    // without loading it again.
    auto& flags = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    for (const Win& win : c.before)
        manager.SaveLevel(Stage(win.level, win.difficulty, manager.GameLoopIndex), win.won, win.score,
                          win.medals);
    // Left over from an earlier win: the next win must rewrite each flag.
    flags.HasJustWonGoldForLevel4AtFirstAttempt = !c.gold4;
    flags.HasJustFinishedLevel13ForFirstTime = !c.level13;
    flags.HasJustWonGoldOrSilver = !c.goldOrSilver;
    flags.HasJustUnlockedHardMode = !c.hardMode;
    manager.SaveLevel(Stage(c.win.level, c.win.difficulty, manager.GameLoopIndex), true, c.win.score,
                      c.win.medals);
    EXPECT_EQ(flags.HasJustWonGoldForLevel4AtFirstAttempt, c.gold4);
    EXPECT_EQ(flags.HasJustFinishedLevel13ForFirstTime, c.level13);
    EXPECT_EQ(flags.HasJustWonGoldOrSilver, c.goldOrSilver);
    EXPECT_EQ(flags.HasJustUnlockedHardMode, c.hardMode);
}

// Lists the wins leading up to a stage but not that stage itself. UpTo(4, Medium) gives three wins
// for each of levels 1 to 3, then Training and Easy of level 4: 11 in all.
std::vector<Win> UpTo(int level, Difficulty last) {
    std::vector<Win> wins;
    for (int l = 1; l <= level; ++l)
        for (Difficulty d : {D::Training, D::Easy, D::Medium}) {
            if (l == level && d == last)
                return wins;
            wins.push_back({l, d, 1200, {M::BRONZE}});
        }
    // Reached only when the stage was not met, for example with Hard, which this loop does not
    // visit; the list then holds all three stages of each level.
    return wins;
}

// The hard loop needs four medals. Two wins with two medals each go from 2 to 4 and set the flag;
// a further bronze goes from 4 to 5 and does not, since the need was already met. The gold flag
// for level 4 needs Medium and no earlier win there. For level 13 a loss beforehand does not count
// as having finished it.
INSTANTIATE_TEST_SUITE_P(
    Table, AchievementFlagsTest,
    ::testing::Values(
        FlagsCase{"PlainWin", {}, {1, D::Training, 1200, {M::BRONZE}}, false, false, false, false},
        FlagsCase{"SilverWin", {}, {1, D::Training, 2200, {M::BRONZE, M::SILVER}}, false, false, true, false},
        FlagsCase{"GoldOnLevel4MediumFirstTime",
                  UpTo(4, D::Medium),
                  {4, D::Medium, 3200, {M::BRONZE, M::SILVER, M::GOLD}},
                  true,
                  false,
                  true,
                  false},
        FlagsCase{"GoldOnLevel4MediumAgain",
                  Concat(UpTo(4, D::Medium), {{4, D::Medium, 1200, {M::BRONZE}}}),
                  {4, D::Medium, 3200, {M::BRONZE, M::SILVER, M::GOLD}},
                  false,
                  false,
                  true,
                  false},
        FlagsCase{"GoldOnLevel4Easy",
                  UpTo(4, D::Easy),
                  {4, D::Easy, 3200, {M::BRONZE, M::SILVER, M::GOLD}},
                  false,
                  false,
                  true,
                  false},
        FlagsCase{"Level13MediumFirstTime",
                  UpTo(13, D::Medium),
                  {13, D::Medium, 1200, {M::BRONZE}},
                  false,
                  true,
                  false,
                  false},
        FlagsCase{"Level13MediumAfterALoss",
                  Concat(UpTo(13, D::Medium), {{13, D::Medium, 1200, {M::BRONZE}, false}}),
                  {13, D::Medium, 1200, {M::BRONZE}},
                  false,
                  true,
                  false,
                  false},
        FlagsCase{"ReachingTheHardLoopsNeed",
                  {{1, D::Training, 2200, {M::BRONZE, M::SILVER}}},
                  {1, D::Easy, 2200, {M::BRONZE, M::SILVER}},
                  false,
                  false,
                  true,
                  true},
        FlagsCase{
            "AlreadyPastTheHardLoopsNeed",
            {{1, D::Training, 2200, {M::BRONZE, M::SILVER}}, {1, D::Easy, 2200, {M::BRONZE, M::SILVER}}},
            {1, D::Medium, 1200, {M::BRONZE}},
            false,
            false,
            false,
            false}),
    [](const ::testing::TestParamInfo<FlagsCase>& info) { return info.param.name; });

TEST_F(ProgressionTest, HardModeShownClearsItsFlag) {
    LevelsProgressionManager& manager = Start();
    // Three medals here and one below make exactly the four the hard loop needs, so the second win
    // sets the flag and nothing remains to be earned.
    manager.SaveLevel(Stage(1, D::Training), true, 3200, {M::BRONZE, M::SILVER, M::GOLD});
    manager.SaveLevel(Stage(1, D::Easy), true, 1200, {M::BRONZE});
    auto& flags = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    ASSERT_TRUE(flags.HasJustUnlockedHardMode);
    EXPECT_EQ(manager.GetNeededRewardsToUnlockNextGameLoop(), 0);
    // Clearing the flag is a separate step from switching loops; the test does not enter the hard
    // loop.
    manager.SetHardModeShown();
    EXPECT_FALSE(flags.HasJustUnlockedHardMode);
}

TEST_F(ProgressionTest, WinsAreCountedForTheRatingPopupOnlyAfterAFirstPopup) {
    PersistenceManager& persistence = PersistenceManager::Instance();
    persistence.LoadGameSettings([](const std::shared_ptr<GameSettings>&) {});
    LevelsProgressionManager& manager = Start();
    manager.SaveLevel(Stage(1, D::Training), true, 1200, {M::BRONZE});
    ASSERT_TRUE(persistence.GetRateUsInfo().has_value()) << "a first win creates the record";
    // The first win creates the record but is not counted in it, because the player has not been
    // asked yet.
    EXPECT_EQ(persistence.GetRateUsInfo()->NumberOfLevelsCompletedSinceLastPopup, 0);
    EXPECT_TRUE(persistence.GetRateUsInfo()->KeepAsking);

    // A copy is changed and then saved back, which puts the record in the state it has after a
    // first popup.
    RateUsInfo asked = *persistence.GetRateUsInfo();
    asked.HasBeenAskedForRatingUs = true;
    persistence.SaveRateUsInfo(asked);
    // A win, a loss and a win: the count goes to 1, stays there, and ends at 2.
    manager.SaveLevel(Stage(1, D::Easy), true, 1200, {M::BRONZE});
    manager.SaveLevel(Stage(1, D::Medium), false, 1200, {});
    manager.SaveLevel(Stage(1, D::Medium), true, 1200, {M::BRONZE});
    EXPECT_EQ(persistence.GetRateUsInfo()->NumberOfLevelsCompletedSinceLastPopup, 2) << "wins only";
}

TEST_F(ProgressionTest, TutorialProgressIsKeptAndNeverGoesBack) {
    LevelsProgressionManager& manager = Start();
    // NONE counts as reached even with nothing saved, so content that asks for no progress is open
    // from the start.
    EXPECT_TRUE(manager.HasGamePlayProgress(GamePlayProgress::NONE));
    EXPECT_FALSE(manager.HasGamePlayProgress(GamePlayProgress::THIEF_MK1));
    // Tutorials are saved by number and queried by enum value; number 2 corresponds to THIEF_MK1.
    manager.SaveStartedTutorial(2);
    EXPECT_TRUE(manager.HasStartedTutorial(GamePlayProgress::THIEF_MK1));
    EXPECT_FALSE(manager.HasCompletedTutorial(GamePlayProgress::THIEF_MK1));
    manager.SaveCompletedTutorial(2);
    EXPECT_TRUE(manager.HasCompletedTutorial(GamePlayProgress::THIEF_MK1));
    // Starting a completed tutorial again must not take it back to merely started.
    manager.SaveStartedTutorial(2);
    EXPECT_TRUE(manager.HasCompletedTutorial(GamePlayProgress::THIEF_MK1))
        << "a completed tutorial stays completed";
    EXPECT_TRUE(manager.HasValidatedGamePlayProgress(2));
    EXPECT_FALSE(manager.HasMandatoryNarrativeTutorial(2));
    EXPECT_TRUE(manager.HasMandatoryNarrativeTutorial(3));
    EXPECT_FALSE(manager.HasMandatoryNarrativeTutorial(4)) << "level 4 has no tutorial";
}

TEST_F(ProgressionTest, InGameDurationsFromTheSessionAreSummedAndSaved) {
    {
        LevelsProgressionManager& manager = Start();
        ISessionManager& session = SessionManagerProvider::Instance().GetSessionManager();
        // The duration reaches the analytics through the session, not through a call on the
        // manager, so this also covers the link between the two.
        session.LaunchLevel(Stage(1, D::Training), 100.0f, 60.0f);
        // 90 frames of a sixtieth of a second make 1.5 seconds. The tolerance of 0.05 leaves room
        // for about three frames of difference at either end.
        for (int frame = 0; frame < 90; ++frame)
            engine->Tick(1.0f / 60.0f);
        session.QuitLevel(-1);
        ASSERT_NE(manager.GetGameAnalytics(), nullptr);
        EXPECT_NEAR(manager.GetGameAnalytics()->FirstGameLoopDuration, 1.5f, 0.05f);
    }
    LevelsProgressionManager& again = StartAgain();
    ASSERT_NE(again.GetGameAnalytics(), nullptr);
    EXPECT_NEAR(again.GetGameAnalytics()->FirstGameLoopDuration, 1.5f, 0.05f)
        << "read back from gameAnalytics";
}

TEST_F(ProgressionTest, QueriesOnStagesAndLevels) {
    LevelsProgressionManager& manager = Start();
    EXPECT_EQ(manager.GetNextLevelNumber(12), 13);
    // -1 marks the end of the content, as there is no level after 13.
    EXPECT_EQ(manager.GetNextLevelNumber(13), -1);
    EXPECT_EQ(manager.GetTotalRewardsCountForOneGameLoop(), 39);
    // Loop 0 has three stages per level and loop 1 has one, so 13 levels times four stages times
    // three medals gives 156.
    EXPECT_EQ(manager.GetTotalRewardsCount(), 13 * (3 + 1) * 3)
        << "three stages, then one, three medals each";
    EXPECT_EQ(manager.GetAbsoluteNeededRewardsToUnlockLevel(2), 1);
    EXPECT_EQ(manager.GetAbsoluteNeededRewardsToUnlockLevel(2, 1), 0) << "a shorter list needs nothing";
    EXPECT_EQ(manager.GetAbsoluteNeededRewardsToUnlockNextGameLoop(), 4);
    // Level 2 needs one medal and none has been won at this point.
    EXPECT_FALSE(manager.HasNeededMedalsToUnlock(2));
    EXPECT_FALSE(manager.HasLowerDifficulty(Stage(1, D::Training)));
    EXPECT_TRUE(manager.HasLowerDifficulty(Stage(1, D::Easy)));
    // Adding the enum value gives each stage its own score, so the 1202 expected below can only be
    // Medium's.
    for (Difficulty d : {D::Training, D::Easy, D::Medium})
        manager.SaveLevel(Stage(1, d), true, 1200 + static_cast<int>(d), {M::BRONZE});
    // With no stage left to complete there is no current difficulty, yet a stage to play is still
    // offered.
    EXPECT_EQ(manager.GetCurrentDifficulty(1), D::None);
    EXPECT_EQ(manager.GetDifficultyToPlay(1), D::Medium) << "the last stage when all are completed";
    EXPECT_EQ(manager.GetHighestCompletedDifficulty(0, 1), D::Medium);
    EXPECT_EQ(manager.GetHighestCompletedDifficulty(1, 1), D::None) << "a loop without status";
    EXPECT_EQ(manager.GetHighestDifficultyScore(1), 1202);
    EXPECT_EQ(manager.GetDifficultyToPlay(2), D::Training);
    // Index 1 is level 2: the three bronzes cover its need of one.
    EXPECT_EQ(manager.GetLastUnlockedLevelIndex(), 1);
    EXPECT_FALSE(manager.IsGameLoopComplete());
    ASSERT_NE(manager.GetLevel(2), nullptr);
    EXPECT_EQ(manager.GetLevel(2)->LevelNumber, 2);
    // Level numbers start at 1, so 0 is out of range and gives null here and an empty optional for
    // the rewards.
    EXPECT_EQ(manager.GetLevel(0), nullptr);
    EXPECT_FALSE(manager.GetLevelRewards(0, D::Easy).has_value());
}

TEST_F(ProgressionTest, ResearchEditionWinsLevelOneTrainingOnItsOwn) {
    // Chosen before Start, because the automatic win happens during the set-up there.
    UseEdition("com.example.hallowgrit.veltrane");
    LevelsProgressionManager& manager = Start();
    EXPECT_EQ(StateOf(manager, 0, 1, D::Training), L::Completed);
    EXPECT_EQ(StateOf(manager, 0, 1, D::Easy), L::Unlocked);
    const auto& training =
        manager.GetGameStatus()->GameLoopStatusList[0].LevelsStatusMap.at(1).LevelDifficultyStatusMap.at(
            D::Training);
    // The automatic win stores a score of 0 and a medal list that exists but is empty. The stage
    // counts as completed, and the medal total stays at 0.
    EXPECT_EQ(training.BestScore, 0);
    ASSERT_TRUE(training.WonMedals.has_value());
    EXPECT_TRUE(training.WonMedals->empty());
    EXPECT_EQ(manager.GetTotalWonRewards(), 0);

    // A real Training win still gives no medal to show in this edition.
    manager.SaveLevel(Stage(1, D::Training), true, 3500, {M::BRONZE, M::SILVER, M::GOLD});
    EXPECT_EQ(manager.GetHighestWonReward(1, D::Training, -1), M::NONE);
    EXPECT_EQ(manager.GetHighestWonReward(1, D::Easy, -1), M::NONE) << "not won yet";

    // Set up again while the next stage is only shown: the automatic win must not relock it.
    manager.SaveShownLevelIfNeverShown(Stage(1, D::Easy));
    // The set-up grants its win once more. It must neither lower Easy from shown to unlocked nor
    // replace the real score of 3500 with its own 0.
    manager.InitCurrentGameLoop();
    EXPECT_EQ(StateOf(manager, 0, 1, D::Easy), L::Shown);
    EXPECT_EQ(manager.GetScore(1, D::Training, -1), 3500);
}

// The automatic Training win in a loop without Training is followed by that loop's first stage of
// level 1, never by level 2, whatever the medals.
TEST_F(ProgressionTest, ResearchEditionOpensOnlyLevelOneOfTheHardLoop) {
    UseEdition("com.example.hallowgrit.veltrane");
    // Levels[1] is level 2, which now needs one medal in loop 0 and two in loop 1. With a shorter
    // list loop 1 would need nothing.
    loader->Summary.Levels[1].MedalsNeededToUnlockByGameLoop = {1, 2};
    {
        LevelsProgressionManager& manager = Start();
        manager.SaveLevel(Stage(1, D::Easy), true, 3500, {M::BRONZE, M::SILVER, M::GOLD});
        // Easy's three medals already cover the two needed, so a level 2 that stays locked below
        // can't be explained by missing medals.
        ASSERT_GE(manager.GetTotalWonRewards(), manager.GetAbsoluteNeededRewardsToUnlockLevel(2, 1));
        manager.SwitchToHardMode();
        ASSERT_EQ(manager.GameLoopIndex, 1);
        EXPECT_EQ(StateOf(manager, 1, 1, D::Hard), L::Unlocked);
        EXPECT_EQ(StateOf(manager, 1, 2, D::Hard), L::Locked);
        // One entry means that level 2 was not added at all.
        EXPECT_EQ(manager.GetGameStatus()->GameLoopStatusList[1].LevelsStatusMap.size(), 1u);
        EXPECT_EQ(manager.GetLastUnlockedLevelIndex(), 0);
    }
    // The hard loop restored by the next run is set up the same way.
    LevelsProgressionManager& again = StartAgain();
    // The loop index comes from the saved progress, so the set-up runs directly on the hard loop,
    // without passing through SwitchToHardMode.
    ASSERT_EQ(again.GameLoopIndex, 1);
    EXPECT_EQ(again.GetGameStatus()->GameLoopStatusList[1].LevelsStatusMap.size(), 1u);
    EXPECT_EQ(StateOf(again, 1, 1, D::Hard), L::Unlocked);
}

TEST_F(ProgressionTest, ResearchEditionStopsOnceTheNextStageIsStarted) {
    UseEdition("com.example.hallowgrit.veltrane");
    LevelsProgressionManager& manager = Start();
    manager.SaveLevelStarted(Stage(1, D::Easy));
    auto& flags = engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    // Set by hand as a marker. An automatic win brings no medals and would rewrite this flag to
    // false, so finding it still true shows that no win was saved.
    flags.HasJustWonGoldOrSilver = true;
    // Easy is already started, and that is the condition that keeps the set-up from winning
    // Training again.
    manager.InitCurrentGameLoop();
    EXPECT_TRUE(flags.HasJustWonGoldOrSilver) << "no automatic win rewrote the flags";
    EXPECT_EQ(StateOf(manager, 0, 1, D::Easy), L::Started);
}

} // namespace
} // namespace game
