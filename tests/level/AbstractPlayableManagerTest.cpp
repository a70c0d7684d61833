#include "PlayableManagerTestSupport.h"
#include "frame/core/LoadException.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "tests/support/LogCapture.h"

namespace game::testing {
namespace {

using State = AbstractPlayableManager::State;

class LevelSessionTest : public PlayableManagerTest {
protected:
    // Brings the manager to PLAYING, where the steps run on the music clock. The order is fixed:
    // configure acts in Build, before start-up, and training has to be entered before it can be
    // finished. A failed ASSERT leaves only this helper, not the test that called it.
    void Play(const std::function<void(TestPlayableManager&)>& configure = {}) {
        Build(configure);
        Tick(2);
        manager->OnReadyToStartScenario();
        ASSERT_EQ(manager->GetCurrentState(), State::TRAINING);
        manager->OnTrainingFinished();
        ASSERT_EQ(manager->GetCurrentState(), State::PLAYING);
    }
};

// With steps of 2 s the three results are due at music times 2, 4 and 6. The offset of 0.3 s
// between music and frames would push a wait counted in frames outside the allowed window.
TEST_F(LevelSessionTest, StepKEndsAtKPlusOneStepDurationsOnTheMusicClock) {
    // The music lags the frame clock: the waits must follow the music, not the frames.
    Play([](TestPlayableManager& m) { m.musicOffset = 0.3f; });
    const float stepDuration = manager->GetStepDuration();
    ASSERT_FLOAT_EQ(stepDuration, 2.0f);
    TickUntil([&] { return manager->GetCurrentState() == State::DONE; });
    ASSERT_EQ(site->added.size(), 3u);
    for (size_t k = 0; k < site->added.size(); ++k) {
        const float end = stepDuration * static_cast<float>(k + 1);
        // A result may come up to one frame late, since the clock is only looked at once a frame,
        // but not early. For step 1 the window is about 3.9999 to 4.0168 s.
        EXPECT_GE(site->added[k].musicTime, end - 1e-4f) << "step " << k;
        EXPECT_LE(site->added[k].musicTime, end + 1.0f / 60.0f + 1e-4f) << "step " << k;
    }
}

// OnTrainingFinished is left out and the results are fed in by hand, so the number of results on
// the site matches the rows applied so far.
TEST_F(LevelSessionTest, AStepsGradePointsAndComboMoves) {
    Build();
    Tick(2);
    manager->OnReadyToStartScenario();
    // The combo shown with a period is the one its points are multiplied by; the combo after it
    // counts for the next step. The rows build on each other, so their order matters: 97 points at
    // combo 2 take 195 to 389, then 100 at combo 4 give 789.
    struct Row {
        int period;
        PerformanceGrade grade;
        int points;
        int comboShown;
        int comboAfter;
        int scoreAfter;
    };
    // Levels' table: BAD from 40, GOOD from 60, GREAT from 80, PERFECT from 95; combo 1 to 4.
    const std::vector<Row> rows{
        {0, PerformanceGrade::MISS, 0, 1, 1, 0},        {45, PerformanceGrade::BAD, 45, 1, 1, 45},
        {65, PerformanceGrade::GOOD, 65, 1, 1, 110},    {85, PerformanceGrade::GREAT, 85, 1, 2, 195},
        {97, PerformanceGrade::PERFECT, 97, 2, 4, 389}, {100, PerformanceGrade::PERFECT, 100, 4, 4, 789},
        {10, PerformanceGrade::MISS, 10, 4, 2, 829},
    };
    // GREAT raises the combo from 1 to 2 and PERFECT from 2 to 4, where a further PERFECT leaves
    // it. The closing MISS still scores 10 x 4 = 40 before the combo drops to 2.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        manager->ApplyStepPerformance(row.period);
        // A fatal check, because the lines below index the recorded lists with i.
        ASSERT_EQ(site->added.size(), i + 1);
        EXPECT_EQ(site->added[i].points, row.points) << row.period;
        EXPECT_EQ(site->grades[i], row.grade) << row.period;
        EXPECT_EQ(controls->periods[i].grade, row.grade) << row.period;
        EXPECT_EQ(controls->periods[i].combo, row.comboShown) << row.period;
        EXPECT_EQ(manager->GetLevelScoreManager()->ComboMultiplier, row.comboAfter) << row.period;
        EXPECT_EQ(controls->shownScore.Score, row.scoreAfter) << row.period;
    }
    // A theft takes its points times the combo (2 now), never more than the score holds.
    manager->OnEnemyShouldStealScorePoints(nullptr, 500);
    ASSERT_EQ(site->stolen.size(), 1u);
    // The theft asks for 500 x 2 = 1000, but only 829 are held, so 829 is what the site is told
    // and the score lands on exactly 0.
    EXPECT_EQ(site->stolen[0], 829);
    EXPECT_EQ(controls->shownScore.Score, 0);
}

// PAUSED replaces the current state, so the manager has to remember the state it came from. One
// manager goes through all four states, which also shows that a later pause does not return to an
// earlier pause's state.
TEST_F(LevelSessionTest, APauseInEachStateAndItsResumeRestoreThatState) {
    Build();
    Tick(2);
    for (State state : {State::TRAINING, State::PLAYING, State::WAITING_FOR_LAST_EVALUATION, State::DONE}) {
        manager->SetState(state);
        controls->PauseGame();
        EXPECT_EQ(manager->GetCurrentState(), State::PAUSED);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // The back key in PAUSED resumes.
        manager->OnBackPressed();
        EXPECT_EQ(manager->GetCurrentState(), state) << static_cast<int>(state);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // One pause and one resume reach the site per state visited, so neither is repeated or dropped
    // over the four rounds.
    EXPECT_EQ(Count(journal, "site.OnPause"), 4);
    EXPECT_EQ(Count(journal, "site.OnResume"), 4);
}

// The last result arrives while PAUSED hides WAITING_FOR_LAST_EVALUATION. It must not break the
// pause, yet the resume must lead to DONE: going back to waiting would hang the level, as no
// further result is due.
TEST_F(LevelSessionTest, AResultAppliedDuringAPauseAfterTheLastStepStillEndsTheLevel) {
    Build();
    Tick(2);
    manager->OnReadyToStartScenario();
    manager->SetState(State::WAITING_FOR_LAST_EVALUATION);
    controls->PauseGame();
    manager->ApplyStepPerformance(90);
    EXPECT_EQ(manager->GetCurrentState(), State::PAUSED);
    controls->ResumeGame();
    EXPECT_EQ(manager->GetCurrentState(), State::DONE);
}

// A focus loss and the back key pause only while the level is being played or trained. Once the
// last step is over, or before the start, both leave the state as it is.
TEST_F(LevelSessionTest, FocusLossAndBackKeyFollowTheState) {
    Build();
    Tick(2);
    struct Case {
        State state;
        bool focusPauses;
        bool backPauses;
    };
    for (const Case& c : std::vector<Case>{{State::READY, false, false},
                                           {State::TRAINING, true, true},
                                           {State::PLAYING, true, true},
                                           {State::WAITING_FOR_LAST_EVALUATION, false, false},
                                           {State::DONE, false, false}}) {
        manager->SetState(c.state);
        // Cleared before each action, so that a pause found in the journal can only come from that
        // action.
        journal.clear();
        manager->OnApplicationLostFocus();
        EXPECT_EQ(Contains(journal, "controls.PauseGame"), c.focusPauses) << static_cast<int>(c.state);
        // The pause is undone before the back key is tried, because in PAUSED that key would
        // resume instead of pause.
        if (c.focusPauses)
            controls->ResumeGame();
        journal.clear();
        if (c.state != State::READY) {
            manager->OnBackPressed();
            EXPECT_EQ(Contains(journal, "controls.PauseGame"), c.backPauses) << static_cast<int>(c.state);
            if (c.backPauses)
                controls->ResumeGame();
        }
        EXPECT_EQ(manager->GetCurrentState(), c.state);
    }
    // Already paused: a focus loss pauses nothing more.
    manager->SetState(State::PLAYING);
    controls->PauseGame();
    // Cleared after the first pause, which would otherwise be mistaken for one caused by the focus
    // loss.
    journal.clear();
    manager->OnApplicationLostFocus();
    EXPECT_FALSE(Contains(journal, "controls.PauseGame"));
}

// The first reported end decides. Once the state is DONE_WON, a second win and a contradicting
// loss must neither save, notify the site nor complete the session again.
TEST_F(LevelSessionTest, WinRunsOnceEvenWhenReportedTwice) {
    Play();
    manager->OnLevelWon(false);
    manager->OnLevelWon(false);
    manager->OnLevelLost();
    EXPECT_EQ(manager->GetCurrentState(), State::DONE_WON);
    EXPECT_EQ(Count(journal, "SaveEndedLevel"), 1);
    EXPECT_EQ(Count(journal, "site.OnLevelWon"), 1);
    EXPECT_EQ(Count(journal, "site.OnLevelLost"), 0);
    EXPECT_EQ(Count(session, "CompleteLevel won"), 1);
    // The celebration and the victory screen come over the following frames, so they are counted
    // only after some have passed; a doubled win would show here as a count of 2.
    Tick(3);
    EXPECT_EQ(Count(journal, "CelebrateWonLevel"), 1);
    EXPECT_EQ(Count(journal, "ShowVictory"), 1);
}

// Losing by overheat after a loss counts as the same end, and a win after it is ignored. The
// state, the save and the site calls follow at once, while the lost screen is held back until the
// site reports its enemies disabled.
TEST_F(LevelSessionTest, LossRunsOnceEvenWhenReportedTwiceAndWaitsForTheEnemies) {
    Play();
    site->enemiesDisabled = false;
    manager->OnLevelLost();
    manager->OnMaximumOverheatReached();
    manager->OnLevelWon(true);
    EXPECT_EQ(manager->GetCurrentState(), State::DONE_LOST);
    EXPECT_EQ(Count(journal, "SaveEndedLevel"), 1);
    EXPECT_EQ(Count(journal, "site.OnLevelLost"), 1);
    EXPECT_EQ(Count(journal, "site.StopConstruction"), 1);
    // Five frames with enemies still active give the lost screen the chance to appear too early.
    Tick(5);
    EXPECT_FALSE(Contains(journal, "ShowLostLevel"));
    site->enemiesDisabled = true;
    Tick(2);
    EXPECT_EQ(Count(journal, "ShowLostLevel"), 1);
    EXPECT_EQ(Count(session, "CompleteLevel lost"), 1);
    // The step evaluation stopped with the level.
    const size_t evaluated = site->added.size();
    // At 60 frames a second this is about 6.7 s, longer than three steps of 2 s, so an evaluation
    // still running would have added a result.
    Tick(400);
    EXPECT_EQ(site->added.size(), evaluated);
}

// What the thief gets must equal what the player loses. At combo 1 a theft of 80 from a score of
// 30 removes and credits 30, so handing the stolen points back restores the score without creating
// points.
TEST_F(LevelSessionTest, ATheftWhileTheScoreIsLowCreditsTheThiefOnlyWithWhatWasRemoved) {
    Build();
    Tick(2);
    manager->OnReadyToStartScenario();
    manager->OnScoreShouldBeIncreased(30);
    manager->OnEnemyShouldStealScorePoints(nullptr, 80);
    EXPECT_EQ(controls->shownScore.Score, 0);
    ASSERT_EQ(site->stolen.size(), 1u);
    EXPECT_EQ(site->stolen[0], 30);
    manager->OnScoreShouldBeIncreased(site->stolen[0]);
    EXPECT_EQ(controls->shownScore.Score, 30);

    // With enough score the theft is the points times the combo.
    manager->OnScoreShouldBeIncreased(100);
    // The score is 130 here. Stealing 20 at combo 2 takes 40 and leaves 90, and removing 10 takes
    // 20 and leaves 70: both kinds of loss are multiplied by the combo.
    manager->GetLevelScoreManager()->ComboMultiplier = 2;
    manager->OnEnemyShouldStealScorePoints(nullptr, 20);
    EXPECT_EQ(site->stolen.back(), 40);
    EXPECT_EQ(controls->shownScore.Score, 90);
    manager->OnEnemyShouldRemoveScorePoints(10, {});
    EXPECT_EQ(controls->shownScore.Score, 70);

    // In fever enemies neither remove nor steal.
    manager->EnableFeverMode();
    manager->OnEnemyShouldStealScorePoints(nullptr, 20);
    manager->OnEnemyShouldRemoveScorePoints(20, {});
    // The site hears nothing at all of a theft in fever, not even one of 0 points.
    EXPECT_EQ(site->stolen.size(), 2u);
    EXPECT_EQ(manager->GetLevelScoreManager()->GetLevelScore().Score, 70);
}

// Plays a level from start to quit with a pause, a finished tower and a win at time up. The
// session list is compared as a whole, so a missing, repeated or misplaced event fails the test.
TEST_F(LevelSessionTest, SessionCallsOverAWholeWonLevelComeInOrder) {
    Play();
    Tick(30);
    controls->PauseGame();
    Tick(10);
    controls->ResumeGame();
    manager->OnNewFloorBuilt(1);
    manager->OnNewFloorBuilt(2); // the tower's last floor: construction complete, fever on
    EXPECT_EQ(manager->GetLevelMode(), LevelMode::FEVER);
    // In fever the enemies take no score.
    manager->OnScoreShouldBeIncreased(100);
    // Read back rather than written as a number, because the two floors built before have already
    // added to the score.
    const int feverScore = manager->GetLevelScoreManager()->GetLevelScore().Score;
    manager->OnEnemyShouldRemoveScorePoints(20, {});
    manager->OnEnemyShouldStealScorePoints(nullptr, 20);
    EXPECT_EQ(manager->GetLevelScoreManager()->GetLevelScore().Score, feverScore);
    for (int second = 0; second < 5; ++second)
        manager->OnMusicTimeSecondElapsed();
    // Music end and time up are reported while steps are still running, so the win arrives only
    // some frames later and has to be waited for.
    manager->OnMusicFinished();
    manager->OnTimeIsUp();
    TickUntil([&] { return manager->GetCurrentState() == State::DONE_WON; });
    Tick(2);
    manager->OnQuitRequested();
    EXPECT_EQ(session, (Journal{"LaunchLevel", "StartLevel", "PauseLevel", "ResumeLevel",
                                "CompleteConstruction", "CompleteLevel won", "QuitLevel"}));
    EXPECT_EQ(Count(journal, "OnNextRequested"), 1);
    // Winning at time up adds no time bonus: the countdown is at 0.
    EXPECT_EQ(controls->timer, 0);
}

// Time up alone ends nothing: after 30 frames the steps still run. The last result leads to DONE,
// and the manager stays there until the music has finished too; only then, without fever, is the
// level lost.
TEST_F(LevelSessionTest, TimeUpWithoutFeverLosesOnceTheLastStepAndTheMusicHaveEnded) {
    Play();
    manager->OnTimeIsUp();
    Tick(30);
    EXPECT_EQ(manager->GetCurrentState(), State::PLAYING);
    TickUntil([&] { return manager->GetCurrentState() == State::DONE; });
    Tick(5);
    EXPECT_EQ(manager->GetCurrentState(), State::DONE);
    manager->OnMusicFinished();
    Tick(2);
    EXPECT_EQ(manager->GetCurrentState(), State::DONE_LOST);
    EXPECT_EQ(session.back(), "CompleteLevel lost");
}

// Completing the tower normally starts fever, but in DONE no step is left to play in it. The floor
// is still paid for, while the mode and the session stay as they were.
TEST_F(LevelSessionTest, LastFloorAfterTheLastResultStartsNoFever) {
    Play();
    manager->SetState(State::DONE);
    manager->OnNewFloorBuilt(2);
    EXPECT_EQ(manager->GetLevelMode(), LevelMode::NORMAL);
    EXPECT_FALSE(Contains(session, "CompleteConstruction"));
    EXPECT_EQ(manager->GetLevelScoreManager()->GetLevelScore().Score, 100); // the floor bonus still counts
}

TEST_F(LevelSessionTest, QuitFromThePauseMenuStopsTheLevelAndShowsNoEnd) {
    Play();
    controls->PauseGame();
    manager->OnQuitRequested();
    // The pause left the time scale at 0. It is set back so that anything waiting on game time
    // could run in the next frames; with time stopped, the missing end screens would prove little.
    engine::Time::SetTimeScale(1.0f);
    Tick(3);
    EXPECT_EQ(Count(journal, "site.StopConstruction"), 1);
    EXPECT_FALSE(Contains(journal, "ShowLostLevel"));
    EXPECT_FALSE(Contains(journal, "CelebrateWonLevel"));
    EXPECT_EQ(session.back(), "QuitLevel");
    // Without a door or a camera the map follows at once.
    EXPECT_EQ(engine::SceneManager::Instance().GetActiveScene().name(), "MapScene");
}

// The level is chosen before Build, so that the start-up finds it. The pointers are compared as
// well, since the manager must use the loader's own data and not a copy.
TEST_F(LevelSessionTest, TheChosenLevelReachesTheController) {
    LevelSceneLoader::Instance().SetLevelToLoad(0, "Level_02", 2, Difficulty::Easy);
    Build();
    Tick(2);
    ASSERT_NE(manager->levelData, nullptr);
    EXPECT_EQ(manager->levelData, LevelSceneLoader::Instance().CurrentLevelData);
    EXPECT_EQ(manager->levelData->LevelName, "Level_02");
}

// With debug on and nothing chosen, the start-up falls back to a debug level. The switch is set
// before Build because the start-up makes that choice.
TEST_F(LevelSessionTest, DebugBuildsWithNoChosenLevelPlayTheDebugLevel) {
    DebugUtils::SetDebugEnabled(true);
    Build([](TestPlayableManager& m) { m.useShippedConfig = true; });
    Tick(2);
    ASSERT_NE(manager->levelData, nullptr);
    EXPECT_EQ(manager->levelData->GameLoopIndex, 0);
    EXPECT_EQ(manager->levelData->LevelName, "Debug_level");
    EXPECT_EQ(manager->levelData->LevelNumber, 1);
    EXPECT_EQ(manager->levelData->Difficulty, Difficulty::Medium);
    // The address is compared: the debug level lives in the shared CurrentLevel asset, so others
    // that load this asset see the same level.
    EXPECT_EQ(manager->levelData, &engine::DataAssets::Load<LevelData>("CurrentLevel"));
    // The shipped debug level loaded: the start-up went on to the controls and the site.
    EXPECT_TRUE(Contains(journal, "InitSpecificComponents"));
    EXPECT_GT(manager->GetStepDuration(), 0.0f);
}

// The counterpart of the debug case: the manager's and the loader's level data both stay null
// instead of falling back to a default.
TEST_F(LevelSessionTest, WithoutDebugNoChosenLevelLeavesNoLevelData) {
    Build();
    Tick(2);
    EXPECT_EQ(manager->levelData, nullptr);
    EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
}

// The load failure must stop the start-up before the controls and the site are set up, and remove
// the controller's object from the scene rather than leave it half initialised.
TEST_F(LevelSessionTest, AConfigurationThatCannotLoadDestroysTheController) {
    LevelSceneLoader::Instance().SetLevelToLoad(0, "No_such_level", 9, Difficulty::Easy);
    // Created before Build so that it also catches errors logged during construction.
    LogCapture logs;
    Build([](TestPlayableManager& m) { m.useShippedConfig = true; });
    Tick(2);
    EXPECT_FALSE(Contains(journal, "InitSpecificComponents"));
    EXPECT_EQ(engine::GameObject::Find("LevelController"), nullptr);
    // The level's own message as it stands, its cause on the error line before it.
    const std::vector<LogLine> errors = logs.Errors();
    // Fatal, because both entries are indexed below. It also rules out a third error line.
    ASSERT_EQ(errors.size(), 2u) << logs.Text();
    EXPECT_EQ(errors[0].tag, AbstractLevelScene::TAG);
    EXPECT_NE(errors[0].message.find("No_such_level"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[1].tag, AbstractLevelScene::TAG);
    EXPECT_EQ(errors[1].message, "Level with name No_such_level couldn't be loaded");
}

// The two-argument set-up takes the EMP flag from the manager. Both values are tried, so a fixed
// flag could not pass, and the shield maximum and the difficulty must arrive unchanged.
TEST_F(LevelSessionTest, TheShortSiteSetUpPassesTheLevelsOwnEmpFlag) {
    Build();
    Tick(2);
    for (bool emp : {true, false}) {
        manager->SetWorkerEmpAvailable(emp);
        manager->InitConstructionSiteManager(7, Difficulty::Hard);
        EXPECT_EQ(site->initEmp, emp);
        EXPECT_EQ(site->initShieldMax, 7);
        EXPECT_EQ(site->initDifficulty, Difficulty::Hard);
    }
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// Each case spoils one value of an otherwise valid rhythm, in the order measure length, tempo,
// beats per step, number of steps. The message must name the level and the bad value, so that a
// faulty configuration can be found from the log alone.
TEST(AbstractLevelSceneTest, ALevelWithoutStepsMeasureOrTempoIsRefusedNamingTheValue) {
    struct Case {
        RhythmConfig rhythm;
        const char* key;
    };
    const std::vector<Case> cases{{{0, 120, 4, 3}, "measureDurationInBeats 0"},
                                  {{4, 0, 4, 3}, "beatsPerMinute 0"},
                                  {{4, 120, 0, 3}, "numberOfBeatsInStep 0"},
                                  {{4, 120, 4, 0}, "numberOfSteps 0"},
                                  {{4, 120, 4, -2}, "numberOfSteps -2"}};
    for (const Case& c : cases) {
        try {
            AbstractLevelScene::CheckRhythm("Level_07", c.rhythm);
            // Reached only when CheckRhythm returns normally. It records the failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const LoadException& exception) {
            EXPECT_NE(std::string(exception.what()).find("Level_07"), std::string::npos);
            EXPECT_NE(std::string(exception.what()).find(c.key), std::string::npos) << exception.what();
        }
    }
    // The smallest accepted rhythm: 1 is the lower limit for all four values.
    EXPECT_NO_THROW(AbstractLevelScene::CheckRhythm("Level_07", RhythmConfig{1, 1, 1, 1}));
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// During the pause the current state is PAUSED and not DONE_WON, so looking at the current state
// alone would let a second end through. The win must still count as the level's end behind the
// pause, and the resume must return to it.
TEST_F(PlayableManagerTest, AnEndReportedBehindAPauseAfterTheWinChangesNothing) {
    Build();
    Tick(2);
    manager->OnReadyToStartScenario();
    manager->OnLevelWon(false);
    controls->PauseGame();
    manager->OnLevelLost();
    manager->OnLevelWon(true);
    EXPECT_EQ(Count(journal, "SaveEndedLevel"), 1);
    controls->ResumeGame();
    EXPECT_EQ(manager->GetCurrentState(), AbstractPlayableManager::State::DONE_WON);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// At 120 beats a minute a beat lasts 0.5 s, so the fourth beat of a measure begins 1.5 s into it.
// Eight beats hold two measures, graded at 1.5 and 3.5 s. Six beats end at 3 s, before the second
// measure's last beat, so only one grade is taken.
TEST_F(PlayableManagerTest, MeasureGradesAreTakenWhenEachMeasuresLastBeatBegins) {
    struct Case {
        int beatsInStep;
        std::vector<float> expected; // music times within one step, 0.5 s beats
    };
    for (const Case& c : std::vector<Case>{{8, {1.5f, 3.5f}}, {6, {1.5f}}}) {
        // Each case needs a new manager and empty recordings, as the rhythm is set while building.
        Restart();
        // One step only, so that DONE comes right after it and the expected times need no offset
        // for earlier steps.
        Build([&](TestPlayableManager& m) { m.rhythm = RhythmConfig{4, 120, c.beatsInStep, 1}; });
        Tick(2);
        manager->OnReadyToStartScenario();
        manager->OnTrainingFinished();
        TickUntil([&] { return manager->GetCurrentState() == AbstractPlayableManager::State::DONE; });
        ASSERT_EQ(site->measureEnds.size(), c.expected.size()) << c.beatsInStep;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_GE(site->measureEnds[i], c.expected[i] - 1e-4f) << c.beatsInStep;
            EXPECT_LE(site->measureEnds[i], c.expected[i] + 1.0f / 60.0f + 1e-4f) << c.beatsInStep;
        }
    }
}

} // namespace
} // namespace game::testing
