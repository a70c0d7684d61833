// Whole levels played headless from the level scene to the recap, with the result read back from
// the saved progress.

#include "LevelScenarioSupport.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frontend/map/LevelButton.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapLevelSelector.h"
#include "level/controls/InGameControlsManager.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/sfx/SoundFxData.h"
#include "tests/support/ContentShadow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WavBytes.h"

#include <fstream>
#include <functional>
#include <random>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

// These three constants name one level in the forms the helpers take: the string for PlayLevel and
// MakeDriver, the name for TimingOf, the number for ReadSavedStage. Change them together, or a
// test would play one level and check it against the timing or the saved stage of another.
constexpr const char* LEVEL = "0:1:Easy";
constexpr const char* LEVEL_NAME = "Level_01";
constexpr int LEVEL_NUMBER = 1;

// The fixture keeps no state between tests. Each test makes its own TempFolder and reads the
// progress back from there, so no result leans on an earlier run.
class LevelPlayTest : public ::testing::Test {
protected:
    static LevelTiming Timing() { return TimingOf(LEVEL_NAME, Difficulty::Easy); }
};

TEST_F(LevelPlayTest, APlayerOnEveryBeatWinsWithEveryFloorAndFeverAndTheWinIsSaved) {
    TempFolder folder("onbeat");
    const LevelTiming timing = Timing();
    LevelRun run = PlayLevel(LEVEL, OnBeatPlayer(timing), folder.path);
    // This has to be an ASSERT: a run that stopped before the recap has no final state or score
    // worth checking, and run.failure tells why it stopped.
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_WON);
    EXPECT_EQ(run.floorsBuilt, timing.floors);
    // Only a complete tower with its fever shield up at the end of the music wins.
    EXPECT_TRUE(run.feverAtEnd);
    EXPECT_GT(run.score, 0);

    SavedStage saved = ReadSavedStage(folder.path, 0, LEVEL_NUMBER, Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    // The folder starts without progress, so the best score can only come from this one run and
    // must equal it exactly.
    EXPECT_EQ(saved.status.BestScore, run.score);
    // WonMedals is optional, so its presence is asserted before the next line dereferences it.
    ASSERT_TRUE(saved.status.WonMedals.has_value());
    EXPECT_FALSE(saved.status.WonMedals->empty()) << "a steady player earns at least the bronze medal";
}

// Music that cannot be decoded plays as silence of the level's own length, and music that ends
// before the level, however soon, is followed by silence to it: either way the level runs as usual
// on its music clock, the log names the file, and a player on the beat wins it.
TEST_F(LevelPlayTest, ALevelWhoseMusicCannotBeReadOrEndsEarlyRunsOnSilenceAndIsWonOnTheBeat) {
    // The path is relative to a content root. The same value picks the file left out of the
    // shadow, the real file to read and the place where the damaged one is written.
    const std::filesystem::path track = "Levels/Music/Level_01.ogg";
    struct Case {
        const char* name;
        // Takes the bytes of the real track and returns those to put in its place. Only the cut
        // needs the input; the other two cases make their bytes from nothing.
        std::function<std::string(const std::string& real)> damage;
        const char* logged;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string&) {
             // The fixed seed gives the same noise on each run, so a failure can be repeated.
             std::mt19937 random(5);
             std::string noise(100000, '\0');
             for (char& c : noise)
                 c = static_cast<char>(random());
             return noise;
         },
         "cannot be played"},
        // Cut at a page boundary, the track is whole up to there: a valid clip shorter than its level.
        {"cut at a page past its half",
         [](const std::string& real) {
             // Ogg pages begin with the bytes "OggS". The search starts at the middle, so for a
             // file of 1000 bytes with pages at 400 and 620 the first 620 bytes are kept. If no
             // page follows the middle the file comes back whole, and the size check in the loop
             // then fails the case instead of letting an undamaged track pass.
             const size_t page = real.find("OggS", real.size() / 2);
             return real.substr(0, page == std::string::npos ? real.size() : page);
         },
         "less than its level's"},
        // Over before the first frame that could see it playing (a frame is 20 ms here).
        {"a sound of 10 ms",
         [](const std::string&) { return testing::WavBytes(std::vector<float>(480, 0.25f), 48000); },
         "less than its level's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("silent");
        const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
        std::vector<std::filesystem::path> shadowed = roots;
        // Only the last root is swapped for a folder of this test; the roots before it stay as
        // they are, and the real content is never written to.
        shadowed.back() = folder.path / "generated";
        testing::ShadowContentExcept(roots.back(), shadowed.back(), track);
        std::ifstream in(roots.back() / track, std::ios::binary);
        const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string damaged = c.damage(real);
        // Besides proving that the track got shorter, this catches a real file that could not be
        // opened: its content would be empty, and no size is below zero. It stands before
        // SetRoots, so a failure here returns with the roots untouched.
        ASSERT_LT(damaged.size(), real.size());
        testing::TempDataFolder::WriteFile(shadowed.back() / track, damaged);
        engine::Resources::SetRoots(shadowed);
        const LevelTiming timing = Timing();
        constexpr float fps = 50.0f;
        // The capture must exist before the level is played, since the warning is logged during
        // the run.
        testing::LogCapture log;
        LevelRun run = PlayLevel(LEVEL, OnBeatPlayer(timing), folder.path, 7, {}, {}, fps);
        // The roots are global and have to be put back before the first ASSERT after the run,
        // which returns from the test on failure and would leave later tests reading from this
        // case's temporary folder.
        engine::Resources::SetRoots(roots);
        ASSERT_TRUE(run.reachedRecap) << run.failure;
        EXPECT_EQ(run.state, State::DONE_WON);
        EXPECT_EQ(run.floorsBuilt, timing.floors);
        // Beats times seconds per beat gives the length of the level, and times fps the frames it
        // needs: 100 beats of 0.5 s at 50 fps would be 2500. A level that ended along with its
        // short music would stay far below that.
        EXPECT_GT(run.frames, static_cast<uint64_t>(timing.beats * timing.beat * fps))
            << "the whole level was played";
        // Exactly one warning is expected, so a message repeated on each frame would fail as well
        // as a missing one.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"Levels/Music/Level_01", c.logged}), 1) << log.Text();
    }
}

TEST_F(LevelPlayTest, APlayerWhoNeverTapsLosesAndNothingIsWon) {
    TempFolder folder("idle");
    // The crowd boos the lost level, with its violin; nobody cheers.
    bool booed = false, violin = false, cheered = false;
    // PlayLevel calls this hook again and again during the run. A clip may be over by the time the
    // recap shows, so each flag stays true once its clip has been heard. The sounds are tested for
    // null before their clips are read.
    auto listen = [&](LevelManager& manager) {
        booed = booed || (manager.LostLevelBoo && IsClipPlaying(manager.LostLevelBoo->Clip));
        violin = violin || (manager.LostLevelViolin && IsClipPlaying(manager.LostLevelViolin->Clip));
        cheered = cheered || (manager.WonLevelCheer && IsClipPlaying(manager.WonLevelCheer->Clip));
    };
    LevelRun run = PlayLevel(LEVEL, IdlePlayer(Timing()), folder.path, 7, {}, listen);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(run.state, State::DONE_LOST);
    EXPECT_TRUE(booed);
    EXPECT_TRUE(violin);
    EXPECT_FALSE(cheered);
    EXPECT_EQ(run.score, 0);
    EXPECT_EQ(run.floorsBuilt, 0);

    SavedStage saved = ReadSavedStage(folder.path, 0, LEVEL_NUMBER, Difficulty::Easy);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    // Started when the level opened, and a loss completes nothing.
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Started);
    EXPECT_EQ(saved.status.BestScore, 0);
    // No list and an empty list both count as no medals.
    EXPECT_TRUE(!saved.status.WonMedals.has_value() || saved.status.WonMedals->empty());
}

TEST_F(LevelPlayTest, ACarelessPlayerDoesNotWinEasy) {
    const LevelTiming timing = Timing();
    // Two seeds give two different careless runs, so the loss does not hang on one lucky or
    // unlucky sequence of taps.
    for (uint32_t seed : {11u, 29u}) {
        SCOPED_TRACE(seed);
        TempFolder folder("careless");
        LevelRun run = PlayLevel(LEVEL, CarelessPlayer(timing, seed), folder.path);
        ASSERT_TRUE(run.reachedRecap) << run.failure;
        EXPECT_EQ(run.state, State::DONE_LOST);
        SavedStage saved = ReadSavedStage(folder.path, 0, LEVEL_NUMBER, Difficulty::Easy);
        ASSERT_TRUE(saved.hasStatus);
        EXPECT_NE(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    }
}

TEST_F(LevelPlayTest, APlayerLateByTheCalibratedLatencyScoresAsAnOnBeatPlayer) {
    const LevelTiming timing = Timing();
    TempFolder onBeatFolder("ontime");
    // The calibration is written before PlayLevel starts, into the data folder of the run. Zero is
    // saved outright, so the reference differs from the late runs in the value alone.
    SaveCalibratedLatency(onBeatFolder.path / "data", 0.0f);
    LevelRun onBeat = PlayLevel(LEVEL, OnBeatPlayer(timing), onBeatFolder.path);
    ASSERT_TRUE(onBeat.reachedRecap) << onBeat.failure;
    const int onBeatSaved =
        ReadSavedStage(onBeatFolder.path, 0, LEVEL_NUMBER, Difficulty::Easy).status.BestScore;
    EXPECT_EQ(onBeatSaved, onBeat.score);

    // 80 ms, and 150 ms, where late taps without the calibration would lose points.
    for (float latency : {0.08f, 0.15f}) {
        SCOPED_TRACE(latency);
        TempFolder lateFolder("late");
        SaveCalibratedLatency(lateFolder.path / "data", latency);
        // The same latency goes to the player, who taps that much late, and to the saved
        // calibration, so the two should cancel out and leave the score exactly equal, not merely
        // close.
        LevelRun late = PlayLevel(LEVEL, OnBeatPlayer(timing, latency), lateFolder.path);
        ASSERT_TRUE(late.reachedRecap) << late.failure;
        EXPECT_EQ(late.state, onBeat.state);
        EXPECT_EQ(late.score, onBeat.score);
        EXPECT_EQ(ReadSavedStage(lateFolder.path, 0, LEVEL_NUMBER, Difficulty::Easy).status.BestScore,
                  onBeatSaved);
    }

    // The calibration is what makes up for it: the same 150 ms late taps, uncalibrated, score less.
    TempFolder uncalibratedFolder("uncalibrated");
    // Compared with the 150 ms pass of the loop, only the saved calibration differs, so a lower
    // score can come from nothing else.
    SaveCalibratedLatency(uncalibratedFolder.path / "data", 0.0f);
    LevelRun uncalibrated = PlayLevel(LEVEL, OnBeatPlayer(timing, 0.15), uncalibratedFolder.path);
    ASSERT_TRUE(uncalibrated.reachedRecap) << uncalibrated.failure;
    EXPECT_LT(uncalibrated.score, onBeat.score);
}

TEST_F(LevelPlayTest, TheSameScriptSavesTheSameResultTwice) {
    const LevelTiming timing = Timing();
    // One player serves both runs, so any difference between the results would come from the game.
    const Player player = JitteryPlayer(timing, 5, 0.04);
    std::string saved[2];
    int scores[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        // A new folder for each pass keeps the second run from starting with the progress of the
        // first.
        TempFolder folder("twice");
        LevelRun run = PlayLevel(LEVEL, player, folder.path);
        ASSERT_TRUE(run.reachedRecap) << run.failure;
        scores[i] = run.score;
        // The raw JSON is kept, not the parsed status, so the comparison covers every field that
        // was saved.
        saved[i] = ReadSavedStage(folder.path, 0, LEVEL_NUMBER, Difficulty::Easy).gameStatusJson;
    }
    EXPECT_EQ(scores[0], scores[1]);
    // Two empty strings would be equal too, so the saved text must first be shown to exist.
    EXPECT_FALSE(saved[0].empty());
    EXPECT_EQ(saved[0], saved[1]);
}

TEST_F(LevelPlayTest, TheResultDoesNotDependOnTheFrameRate) {
    // Steps are judged on the music clock: how many frames the music takes to load and start, and how
    // the frames fall on the beats, change nothing.
    const LevelTiming timing = Timing();
    TempFolder reference("fps100");
    // The reference run leaves the frame rate at PlayLevel's default; the loop passes its own as
    // the last argument.
    LevelRun atHundred = PlayLevel(LEVEL, OnBeatPlayer(timing), reference.path);
    ASSERT_TRUE(atHundred.reachedRecap) << atHundred.failure;
    // The rates lie on both sides of the reference, so the music is sampled both more coarsely and
    // more finely than there.
    for (float fps : {60.0f, 50.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        TempFolder folder("fps");
        LevelRun run = PlayLevel(LEVEL, OnBeatPlayer(timing), folder.path, 7, {}, {}, fps);
        ASSERT_TRUE(run.reachedRecap) << run.failure;
        EXPECT_EQ(run.state, atHundred.state);
        EXPECT_EQ(run.score, atHundred.score);
    }
}

TEST_F(LevelPlayTest, TheBackKeyPausesAndResumesAndTheLevelStillEnds) {
    TempFolder folder("back");
    int pauses = 0;
    int pausedFrames = 0;
    bool clockStood = true;
    float musicAtPause = -1.0f;
    // The hook pauses once, lets 90 frames pass, then resumes. The pauses counter keeps it from
    // pausing again after the resume, when the music time is still past the threshold.
    auto director = [&](LevelManager& manager) {
        // Between two beats, so that no tap of the player lands on the pause menu.
        if (manager.GetCurrentState() == State::PLAYING && pauses == 0 &&
            manager.GetAudioElapsedTime() >= 20.3f) {
            manager.OnBackPressed();
            ++pauses;
            musicAtPause = manager.GetAudioElapsedTime();
            EXPECT_EQ(manager.GetCurrentState(), State::PAUSED);
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        } else if (manager.GetCurrentState() == State::PAUSED && ++pausedFrames == 90) {
            // Paused time is counted in frames because the time scale is zero. The clock is
            // compared for exact equality: any drift over the 90 frames is a failure.
            clockStood = manager.GetAudioElapsedTime() == musicAtPause;
            manager.OnBackPressed();
            EXPECT_EQ(manager.GetCurrentState(), State::PLAYING);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        }
    };
    LevelRun run = PlayLevel(LEVEL, OnBeatPlayer(Timing()), folder.path, 7, {}, director);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    EXPECT_EQ(pauses, 1);
    // clockStood starts out true and is only set on the 90th paused frame, so this check proves
    // that the comparison took place.
    EXPECT_GE(pausedFrames, 90);
    EXPECT_TRUE(clockStood) << "the music clock stands still while paused";
    EXPECT_EQ(run.state, State::DONE_WON) << "the steps go on after the resume";
}

TEST_F(LevelPlayTest, LeavingTheRecapGoesToTheMapWhosePanelPlaysTheLevelAgain) {
    TempFolder folder("leave");
    // The driver is stepped by hand here, because the test has to go on past the recap, where
    // PlayLevel's result is taken.
    std::unique_ptr<GameDriver> driver = MakeDriver(LEVEL, IdlePlayer(Timing()), folder.path);
    ASSERT_NE(driver, nullptr);
    driver->Start();
    // Steps frames until the condition holds or the given seconds, turned into frames by FPS, are
    // used up. The condition is tested before each step and once more after the last. One that is
    // always false makes it a plain wait.
    auto stepUntil = [&](const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * FPS); ++i) {
            if (done())
                return true;
            driver->Step();
        }
        return done();
    };
    // The manager and its controls are looked up afresh on each call and may be null while the
    // scene loads, so every link is tested before the next is used.
    auto recapShown = [&] {
        LevelManager* manager = FindLevelManager();
        InGameControlsManager* controls = manager != nullptr ? manager->GetControlsManager() : nullptr;
        return controls != nullptr && controls->scoreRecapView() != nullptr &&
               controls->scoreRecapView()->gameObject().activeInHierarchy() &&
               manager->HasGoneToScoreScreen();
    };
    ASSERT_TRUE(stepUntil(recapShown, 200.0f));
    stepUntil([] { return false; }, 3.0f); // the recap slides in
    // The player has been through the gameplay tutorial: the map plays level 1 straight away.
    LevelsProgressionManager::Instance().SaveGamePlayProgress(GamePlayProgress::GAMEPLAY, true);
    FindLevelManager()->GetControlsManager()->scoreRecapView()->OnLeave();
    // Looks only at the root objects of the active scene and gives null while another scene is
    // active. It is called anew at each use, so no pointer is held across a scene change.
    auto selector = []() -> MapLevelSelector* {
        for (engine::GameObject* root :
             engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
            if (auto* found = root->GetComponent<MapLevelSelector>())
                return found;
        return nullptr;
    };
    ASSERT_TRUE(stepUntil([&] { return selector() != nullptr; }, 10.0f)) << "the map did not load";
    ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
    EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->LevelNumber, 1)
        << "the map shows the level played";
    // The door opens; then a tap on the level's button, and on the panel's play button.
    stepUntil([] { return false; }, 3.0f);
    // Taps can only be added if the driver's input comes from a script; with another source the
    // cast gives null and the next line stops the test.
    auto* script = dynamic_cast<engine::ScriptedInputSource*>(
        driver->engine().GetSystem<engine::InputSystem>()->source());
    ASSERT_NE(script, nullptr);
    LevelButton* button = selector()->levelsButtons.front().Get();
    ASSERT_NE(button, nullptr);
    // The level button is placed in the world, so its position has to be projected to screen
    // pixels before it can be tapped. The panel's play button further down gives its screen
    // rectangle directly.
    const engine::Vec3 at = ViewportUtils::GetWorldToScreenPoint(button->transform().position());
    // The tap is set for the coming frame, which the stepUntil below then plays.
    script->Tap(engine::ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                engine::ScriptedInputSource::Point::Pixels(at.x, at.y));
    auto panelShown = [&] {
        LevelDescriptionPanel* panel = selector()->levelDescriptionPanel();
        return panel != nullptr && panel->isActiveAndEnabled();
    };
    ASSERT_TRUE(stepUntil(panelShown, 5.0f)) << "no description panel";
    EXPECT_EQ(LevelDescriptionPanel::TextOf(selector()->levelDescriptionPanel()->LevelNumberGameObject.Get()),
              "Level 1");
    auto* play = selector()->levelDescriptionPanel()->PlayButtonGameObject.Get();
    ASSERT_NE(play, nullptr);
    // A button that exists but is hidden could not be tapped, so it must be active before its
    // centre is used.
    ASSERT_TRUE(play->activeInHierarchy());
    const engine::Vec2 centre = play->GetComponent<engine::RectTransform>()->GetScreenRect().center();
    script->Tap(engine::ScriptedInputSource::When::AtFrame(driver->engine().FrameCount() + 1),
                engine::ScriptedInputSource::Point::Pixels(centre.x, centre.y));
    EXPECT_TRUE(stepUntil([] { return FindLevelManager() != nullptr; }, 10.0f))
        << "the level did not load again";
    ASSERT_NE(LevelSceneLoader::Instance().CurrentLevelData, nullptr);
    // Finding a level manager only shows that some level loaded; the name confirms that it is the
    // one chosen on the map.
    EXPECT_EQ(LevelSceneLoader::Instance().CurrentLevelData->LevelName, "Level_01");
}

TEST_F(LevelPlayTest, InTheResearchEditionATrainingWinSavesNoMedals) {
    const std::string research = "com.hallowgrit.veltrane";
    TempFolder folder("research");
    // The same identifier is passed to the run, to the medal lookup and to the read of the saved
    // stage, so all three work with the same edition.
    LevelRun run = PlayLevel("0:1:Training", OnBeatPlayer(TimingOf(LEVEL_NAME, Difficulty::Training)),
                             folder.path, 7, research);
    ASSERT_TRUE(run.reachedRecap) << run.failure;
    ASSERT_EQ(run.state, State::DONE_WON);
    const int bronze = LowestMedalOf(LEVEL_NAME, Difficulty::Training, research);
    // With a threshold of zero the next check would hold for any score and prove nothing about a
    // medal being withheld.
    ASSERT_GT(bronze, 0);
    EXPECT_GE(run.score, bronze)
        << "the score reached a medal, which the research Training stage does not keep";
    SavedStage saved = ReadSavedStage(folder.path, 0, LEVEL_NUMBER, Difficulty::Training, research);
    ASSERT_TRUE(saved.hasStatus) << saved.gameStatusJson;
    EXPECT_EQ(saved.status.LevelDifficultyState, LevelDifficultyState::Completed);
    EXPECT_TRUE(!saved.status.WonMedals.has_value() || saved.status.WonMedals->empty());
    // The identifier belongs to the whole application, so the default is put back for the tests
    // that follow, and the build configuration is reloaded after it.
    engine::Application::SetIdentifier(engine::Application::DEFAULT_IDENTIFIER);
    BuildConfig::Reload();
}

} // namespace
} // namespace game::scenarios
