// The pause button and the pause menu, tapped where the level's interface draws them: the level
// stops while paused and ends as it would have without the pause.

#include "LevelScenarioSupport.h"
#include "engine/core/Time.h"
#include "level/controls/InGameControlsManager.h"
#include "rhythm/music/DoubleSourceAudioManager.h"

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;
using engine::ScriptedInputSource;

constexpr const char* LEVEL = "0:1:Easy";
constexpr const char* LEVEL_NAME = "Level_01";
/// Frames the level stays paused before the resume button is tapped.
constexpr uint64_t PAUSED_FRAMES = 90;

/// What the run saw of the pause, frame by frame.
struct PauseLog {
    std::optional<engine::Vec2> pauseButton;
    std::optional<engine::Vec2> resumeButton;
    bool pauseTapScheduled = false;
    uint64_t pausedAtFrame = 0;
    uint64_t resumedAtFrame = 0;
    int pauses = 0;
    float clockAtTap = -1.0f; // when the pause tap was scheduled, for the next frame
    float clockAtPause = -1.0f;
    float timeAtPause = -1.0f;
    bool clockStood = true;
    bool gameTimeStood = true;
    bool timeScaleZeroWhilePaused = true;
    float timeScaleAfterResume = -1.0f;
    bool menuHiddenBeforePause = false;
    bool menuShownWhilePaused = true;
    bool menuHiddenAfterResume = false;
    bool musicEndedAtPause = false;
    int musicSamplesAtPause = -1;  // where the level's track stood
    bool musicPlayedAgain = false; // after the resume, from before where it stood
    std::string problem;
};

/// When the pause button is tapped: in a state of the level, once its clock (the warm-up's or the
/// music's) has passed a time just after a beat, well before the next (0: at the state's first frame;
/// after the last step no tap is left).
struct PauseCase {
    const char* name;
    State pausedState;
    float pauseAfter;
};

void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

/// The clock the player's taps follow in the state: the warm-up metronome's, or the music's.
float ClockOf(LevelManager& manager, State state) {
    if (state != State::TRAINING)
        return manager.GetAudioElapsedTime();
    InGameControlsManager* controls = manager.GetControlsManager();
    TrainingManager* training = controls != nullptr ? controls->trainingManager() : nullptr;
    return training != nullptr ? training->GetMetronomeRhythmHandler().GetRhythmElapsedTime() : -1.0f;
}

class PauseButtonTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseButtonTest, TappingPauseThenResumeStopsTheLevelAndItStillEndsWithTheOnBeatResult) {
    const PauseCase& c = GetParam();
    const float pauseAfter = c.pauseAfter;
    const LevelTiming timing = TimingOf(LEVEL_NAME, Difficulty::Easy);
    const Player player = OnBeatPlayer(timing);
    ASSERT_LT(pauseAfter - std::floor(pauseAfter / timing.beat) * timing.beat, timing.beat * 0.5)
        << "the pause tap lands in the first half of a beat, away from the player's taps";

    TempFolder referenceFolder("nopause");
    LevelRun reference = PlayLevel(LEVEL, player, referenceFolder.path);
    ASSERT_TRUE(reference.reachedRecap) << reference.failure;
    ASSERT_EQ(reference.state, State::DONE_WON);

    PauseLog log;
    State previous = State::READY;
    auto director = [&](LevelManager& manager) {
        InGameControlsManager* controls = manager.GetControlsManager();
        ScriptedInputSource* script = RunningInputScript();
        if (controls == nullptr || script == nullptr) {
            log.problem = "no controls or no input script";
            return;
        }
        const uint64_t frame = engine::Engine::Current().FrameCount();
        const State state = manager.GetCurrentState();
        engine::GameObject* menu = controls->PauseMenuGameObject.Get();
        engine::Transform* resume =
            menu != nullptr ? menu->transform().Find("Panel/PauseResumeButton") : nullptr;
        // The menu is drawn while its button's image is on.
        auto* resumeImage = resume != nullptr ? resume->gameObject().GetComponent<engine::Image>() : nullptr;
        const bool menuShown = resumeImage != nullptr && resumeImage->isActiveAndEnabled();
        if (state == c.pausedState && !log.pauseTapScheduled && ClockOf(manager, state) >= pauseAfter) {
            log.pauseButton = ScreenCentreOf(controls->PauseButtonGameObject.Get());
            if (!log.pauseButton) {
                log.problem = "the pause button has no rectangle";
                return;
            }
            script->Tap(ScriptedInputSource::When::AtFrame(frame + 1),
                        ScriptedInputSource::Point::Pixels(log.pauseButton->x, log.pauseButton->y));
            log.pauseTapScheduled = true;
            log.clockAtTap = ClockOf(manager, state);
            log.menuHiddenBeforePause = resume != nullptr && !menuShown;
        }
        if (state == State::PAUSED && previous != State::PAUSED)
            ++log.pauses;
        previous = state;
        if (state == State::PAUSED) {
            if (log.pausedAtFrame == 0) {
                log.pausedAtFrame = frame;
                log.clockAtPause = ClockOf(manager, c.pausedState);
                log.timeAtPause = engine::Time::time();
                log.musicEndedAtPause = manager.HasMusicEnded();
                DoubleSourceAudioManager* player = manager.GetDoubleSourceAudioManager();
                if (player != nullptr && player->GetAudioSource() != nullptr)
                    log.musicSamplesAtPause = player->GetAudioSource()->timeSamples();
                log.resumeButton = ScreenCentreOf(resume != nullptr ? &resume->gameObject() : nullptr);
                if (!log.resumeButton) {
                    log.problem = "the pause menu has no resume button";
                    return;
                }
                script->Tap(ScriptedInputSource::When::AtFrame(frame + PAUSED_FRAMES),
                            ScriptedInputSource::Point::Pixels(log.resumeButton->x, log.resumeButton->y));
            }
            log.clockStood = log.clockStood && ClockOf(manager, c.pausedState) == log.clockAtPause;
            log.gameTimeStood = log.gameTimeStood && engine::Time::time() == log.timeAtPause;
            log.timeScaleZeroWhilePaused = log.timeScaleZeroWhilePaused && engine::Time::timeScale() == 0.0f;
            log.menuShownWhilePaused = log.menuShownWhilePaused && menuShown;
        } else if (log.pausedAtFrame != 0 && log.resumedAtFrame == 0) {
            log.resumedAtFrame = frame;
            log.timeScaleAfterResume = engine::Time::timeScale();
            log.menuHiddenAfterResume = resume != nullptr && !menuShown;
            // The last step's result comes when its pop-in has risen, which may be after the music's
            // end: the resume then brings DONE back and the end wait wins at once.
            const bool wonOnResume =
                c.pausedState == State::DONE && log.musicEndedAtPause && state == State::DONE_WON;
            if (state != c.pausedState && !wonOnResume)
                log.problem = "the resume went to state " + std::to_string(static_cast<int>(state));
        }
        // After the resume the track goes on from where it stood, or stays ended: never from before.
        DoubleSourceAudioManager* music = manager.GetDoubleSourceAudioManager();
        if (log.resumedAtFrame != 0 && music != nullptr && music->IsPlaying())
            log.musicPlayedAgain =
                log.musicPlayedAgain || music->GetAudioSource()->timeSamples() < log.musicSamplesAtPause;
    };
    TempFolder folder("pausebutton");
    LevelRun run = PlayLevel(LEVEL, player, folder.path, 7, {}, director);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    ASSERT_TRUE(log.problem.empty()) << log.problem;
    ASSERT_TRUE(log.pauseButton.has_value()) << "the level never played past " << pauseAfter << " s";

    ASSERT_EQ(log.pauses, 1) << "the tap on the pause button at (" << log.pauseButton->x << ", "
                             << log.pauseButton->y << ") paused the level once";
    EXPECT_GE(log.clockAtPause, pauseAfter);
    EXPECT_LE(log.clockAtPause - log.clockAtTap, 0.015f) << "the pause comes with the tap";
    EXPECT_TRUE(log.timeScaleZeroWhilePaused);
    EXPECT_TRUE(log.clockStood) << "the player's clock stands still while paused";
    EXPECT_TRUE(log.gameTimeStood);
    EXPECT_TRUE(log.menuHiddenBeforePause);
    EXPECT_TRUE(log.menuShownWhilePaused);

    ASSERT_NE(log.resumedAtFrame, 0u) << "the tap on the resume button resumed the level";
    // The tap goes down PAUSED_FRAMES frames after the first paused frame; the button acts on its release.
    EXPECT_GE(log.resumedAtFrame, log.pausedAtFrame + PAUSED_FRAMES);
    EXPECT_LE(log.resumedAtFrame, log.pausedAtFrame + PAUSED_FRAMES + 1);
    EXPECT_EQ(log.timeScaleAfterResume, 1.0f);
    EXPECT_TRUE(log.menuHiddenAfterResume);
    EXPECT_FALSE(log.musicPlayedAgain) << "the resume played the track again from before the pause";

    // Nothing of the pause reaches the steps: the same win and the same score as without it.
    EXPECT_EQ(run.state, reference.state);
    EXPECT_EQ(run.score, reference.score);
    EXPECT_EQ(run.floorsBuilt, reference.floorsBuilt);
    EXPECT_EQ(ReadSavedStage(folder.path, 0, 1, Difficulty::Easy).status.BestScore, reference.score);
}

/// The screen centre of a button of the pause menu, by name.
std::optional<engine::Vec2> PauseMenuButton(InGameControlsManager& controls, const char* name) {
    engine::GameObject* menu = controls.PauseMenuGameObject.Get();
    engine::Transform* button =
        menu != nullptr ? menu->transform().Find(std::string("Panel/") + name) : nullptr;
    return ScreenCentreOf(button != nullptr ? &button->gameObject() : nullptr);
}

TEST(PauseMenuRestartTest, RestartingFromThePauseMenuPlaysTheLevelAfreshToTheOnBeatResult) {
    const LevelTiming timing = TimingOf(LEVEL_NAME, Difficulty::Easy);
    const Player player = OnBeatPlayer(timing);
    TempFolder referenceFolder("norestart");
    LevelRun reference = PlayLevel(LEVEL, player, referenceFolder.path);
    ASSERT_TRUE(reference.reachedRecap) << reference.failure;
    ASSERT_EQ(reference.state, State::DONE_WON);

    TempFolder folder("restart");
    std::unique_ptr<GameDriver> driver = MakeDriver(LEVEL, player, folder.path);
    ASSERT_NE(driver, nullptr);
    driver->Start();
    ScriptedInputSource* script = RunningInputScript();
    ASSERT_NE(script, nullptr);
    game::testing::RibbonCutter cutter; // a fresh scene gets a fresh ceremony, which the cutter finds
    auto stepUntil = [&](const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * FPS); ++i) {
            if (done())
                return true;
            if (LevelManager* manager = FindLevelManager())
                if (engine::GameObject* ceremony = manager->LevelCelebrationManagerGameObject.Get())
                    cutter.Step(ceremony->GetComponent<LevelCelebrationManager>());
            if (!driver->Step())
                return false;
        }
        return done();
    };
    auto tapAtNextFrame = [&](engine::Vec2 at) {
        script->Tap(ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                    ScriptedInputSource::Point::Pixels(at.x, at.y));
    };

    // Play into the music, then pause with the button.
    ASSERT_TRUE(stepUntil(
        [] {
            LevelManager* m = FindLevelManager();
            return m != nullptr && m->GetCurrentState() == State::PLAYING &&
                   m->GetAudioElapsedTime() >= 20.05f;
        },
        120.0f));
    LevelManager* first = FindLevelManager();
    engine::Handle<LevelManager> firstHandle(first);
    std::optional<engine::Vec2> pause =
        ScreenCentreOf(first->GetControlsManager()->PauseButtonGameObject.Get());
    ASSERT_TRUE(pause.has_value());
    tapAtNextFrame(*pause);
    ASSERT_TRUE(stepUntil([&] { return first->GetCurrentState() == State::PAUSED; }, 0.1f));

    // Restart from the menu: the scene loads again and its level starts over with time running.
    std::optional<engine::Vec2> restart = PauseMenuButton(*first->GetControlsManager(), "PauseRestartButton");
    ASSERT_TRUE(restart.has_value());
    stepUntil([] { return false; }, 0.3f);
    tapAtNextFrame(*restart);
    ASSERT_TRUE(
        stepUntil([&] { return firstHandle.Get() == nullptr && FindLevelManager() != nullptr; }, 10.0f))
        << "the level did not load again";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The player plays the level again on the new clocks. The first attempt's taps still waiting
    // fall on the same frames as the replay's, so they add no tap.
    script->LoadFromString(ScriptOf(player), "replay");
    LevelManager* second = FindLevelManager();
    EXPECT_NE(second->GetCurrentState(), State::PAUSED);
    ASSERT_TRUE(stepUntil(
        [] { return FindLevelManager() != nullptr && FindLevelManager()->HasGoneToScoreScreen(); }, 200.0f))
        << "the restarted level never ended";
    LevelManager* ended = FindLevelManager();
    EXPECT_EQ(ended->GetCurrentState(), State::DONE_WON);
    ASSERT_NE(ended->GetLevelScoreManager(), nullptr);
    EXPECT_EQ(ended->GetLevelScoreManager()->GetLevelScore().Score, reference.score);
    stepUntil([] { return false; }, 2.0f); // the save
    driver.reset();

    SavedStage saved = ReadSavedStage(folder.path, 0, 1, Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_EQ(saved.status.BestScore, reference.score);
}

INSTANTIATE_TEST_SUITE_P(Level, PauseButtonTest,
                         ::testing::Values(PauseCase{"DuringTheWarmUp", State::TRAINING, 5.05f},
                                           PauseCase{"DuringTheMusic", State::PLAYING, 20.05f},
                                           PauseCase{"AfterTheLastStep", State::DONE, 0.0f}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace game::scenarios
