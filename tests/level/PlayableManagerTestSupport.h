/*
 * Lets tests drive AbstractPlayableManager through a level without real controls, building site or
 * audio. The fixture's Build wires the fakes and the controller together before activation;
 * ticking then advances the game, and the fakes note what reaches them as text entries or as
 * stored values. Several controller overrides add entries of their own, some to the journal and
 * some to the separate session list. Pausing runs from the fake controls back to the controller
 * through the listener given at Init.
 */
#pragma once
// A level controller on fakes of the controls and the construction site, with a music clock that
// follows the frame clock from the music start (lagging by a set offset), and a recording session
// fed as the level controller feeds it. Every call the fakes receive goes to one journal.

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/TimeHelper.h"
#include "frame/records/FloorDescription.h"
#include "frame/records/LevelDescription.h"
#include "frame/scenes/LevelData.h"
#include "level/AbstractPlayableManager.h"
#include "level/LevelScoreManager.h"
#include "level/interfaces/IConstructionSiteManager.h"
#include "level/interfaces/IControlsManager.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/clock/RhythmUtils.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using Journal = std::vector<std::string>;

// Matches whole entries only, so one with a suffix, such as the mode name after
// controls.ChangeLevelMode, must be given in full.
inline bool Contains(const Journal& journal, const std::string& entry) {
    for (const auto& line : journal)
        if (line == entry)
            return true;
    return false;
}

// Counts exact matches, for checks on how often a call happened: in a journal of a, b, a the entry
// a gives 2.
inline int Count(const Journal& journal, const std::string& entry) {
    int n = 0;
    for (const auto& line : journal)
        n += line == entry ? 1 : 0;
    return n;
}

class FakeControls : public engine::Component, public IControlsManager {
public:
    // Not owned. Build sets it before the controller is activated, and the calls below write
    // through it without a null check.
    Journal* journal = nullptr;
    // Null until Init, which must therefore come before PauseGame and ResumeGame.
    IControlsListener* listener = nullptr;
    // Starts at the level duration given to Init and drops by one per DecreaseTimer call, with no
    // stop at 0.
    int timer = 0;
    LevelScore shownScore;
    struct Shown {
        PerformanceGrade grade;
        int score;
        int combo;
    };
    std::vector<Shown> periods;

    void Init(const PlayableConfig&, int levelDurationInSeconds, AudioManager*,
              IControlsListener* l) override {
        listener = l;
        timer = levelDurationInSeconds;
        journal->push_back("controls.Init");
    }
    void InitGameCanvas() override { journal->push_back("controls.InitGameCanvas"); }
    void InitGameComponents() override { journal->push_back("controls.InitGameComponents"); }
    void EnableGameControls() override { journal->push_back("controls.EnableGameControls"); }
    void DisableGameControls() override { journal->push_back("controls.DisableGameControls"); }
    void HideGameFeedbacks() override { journal->push_back("controls.HideGameFeedbacks"); }
    // The time scale drops to 0 before the listener is told, so the controller handles the pause
    // with time already frozen. ResumeGame keeps the same order with a scale of 1.
    void PauseGame() override {
        journal->push_back("controls.PauseGame");
        engine::Time::SetTimeScale(0.0f);
        listener->OnPausedLevel();
    }
    void ResumeGame() override {
        journal->push_back("controls.ResumeGame");
        engine::Time::SetTimeScale(1.0f);
        listener->OnResumedLevel();
    }
    // Runs the callback within the same call, so whatever the controller chains after the feedback
    // follows without an animation delay.
    void ShowPeriodPerformance(PerformanceGrade grade, int score, int combo, engine::Vec2,
                               std::function<void()> callback) override {
        periods.push_back({grade, score, combo});
        if (callback)
            callback();
    }
    void SetScore(const LevelScore& score, bool) override { shownScore = score; }
    void ChangeLevelMode(LevelMode mode) override {
        journal->push_back(std::string("controls.ChangeLevelMode ") + std::string(EnumName(mode)));
    }
    int GetGameTime() override { return timer; }
    void DecreaseTimer() override { --timer; }
    void ShowSaboteurDiedBonus(engine::Vec2, int) override {}
};

class FakeSite : public engine::Component, public IConstructionSiteManager {
public:
    Journal* journal = nullptr;
    // Empty until Build sets it after activation; points and measure ends recorded before that are
    // stamped 0.
    std::function<float()> musicClock;
    bool enemiesDisabled = true;
    struct Points {
        int points;
        float musicTime;
    };
    std::vector<Points> added;
    std::vector<PerformanceGrade> grades;
    std::vector<int> stolen;
    std::vector<float> measureEnds;

    bool initEmp = false;
    int initShieldMax = 0;
    Difficulty initDifficulty = Difficulty::None;

    void Init(const PlayableConfig&, bool emp, int shieldMax, Difficulty difficulty,
              IConstructionSiteManagerListener*) override {
        journal->push_back("site.Init");
        initEmp = emp;
        initShieldMax = shieldMax;
        initDifficulty = difficulty;
    }
    void ShowScaffoldingAndWorkers() override { journal->push_back("site.ShowScaffoldingAndWorkers"); }
    void StartConstruction() override { journal->push_back("site.StartConstruction"); }
    void StopConstruction(bool) override { journal->push_back("site.StopConstruction"); }
    // Pairs each amount with the music time of its arrival, so a test can check when points came
    // as well as how many.
    void AddWorkersConstructionPoints(int points) override {
        added.push_back({points, musicClock ? musicClock() : 0.0f});
    }
    void ShowPerformanceFeedbacks(PerformanceGrade grade) override { grades.push_back(grade); }
    void HidePerformanceFeedbacks() override {}
    void OnMusicalMeasureEnd(PerformanceGrade) override {
        measureEnds.push_back(musicClock ? musicClock() : 0.0f);
    }
    engine::Vec2 GetScaffoldingPosition() override { return {}; }
    void OnBeat() override {}
    void HandleSwipeStarted() override {}
    void HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>&, engine::Vec2) override {}
    void ShowWorkerTap(Worker*) override {}
    void StartWorkerEMP(Worker*) override {}
    void HandleStolenScorePoints(AbstractThief*, int points) override { stolen.push_back(points); }
    void OnPause() override { journal->push_back("site.OnPause"); }
    void OnResume() override { journal->push_back("site.OnResume"); }
    void OnLevelWon() override { journal->push_back("site.OnLevelWon"); }
    void OnLevelLost() override { journal->push_back("site.OnLevelLost"); }
    void RemoveFence() override {}
    // Calls back at once, so the follow-up has already run when this returns.
    void CleanAndLeaveConstruction(std::function<void()> callback) override {
        if (callback)
            callback();
    }
    AbstractTargetToFollow* GetLastBuiltFloorTarget() override { return nullptr; }
    bool AreAllEnemiesDisabled() override { return enemiesDisabled; }
    void DisableSite() override { journal->push_back("site.DisableSite"); }
};

class RecordingSession {
public:
    Journal calls;
};

class TestPlayableManager : public AbstractPlayableManager {
public:
    Journal* journal = nullptr;
    Journal* session = nullptr;
    float musicOffset = 0.0f;
    // Negative means that the music has not started. 0 could not serve as that mark, because the
    // frame clock may read 0 at a real start.
    float musicStart = -1.0f;
    // When true, the config comes from AbstractLevelScene; otherwise a small one is built from
    // rhythm and towerFloors. Choose it in Build's configure callback, before the config is
    // loaded.
    bool useShippedConfig = false;
    RhythmConfig rhythm{4, 120, 4, 3};
    int towerFloors = 2;

    // Takes its time from the controller, so the tracker judges on the same clock that stamps the
    // fake site's points. The manager pointer is not owned and must stay valid while the clock is
    // in use.
    class Clock : public AbstractRhythmHandler {
    public:
        explicit Clock(TestPlayableManager* m) : manager(m) {}
        float GetRhythmElapsedTime() override { return manager->GetAudioElapsedTime(); }
        float GetNextBeatDelay() override { return 0.0f; }
        float GenerateNextBeatDelay() override { return 0.0f; }
        TestPlayableManager* manager;
    };

    bool HasDoor() override { return false; }
    // The base runs first, then constructionSiteManager is taken from the site object as a
    // FakeSite. Without a site object the field keeps what the base left in it.
    void OnCreate() override {
        AbstractPlayableManager::OnCreate();
        if (engine::GameObject* site = ConstructionSiteGameObject.Get())
            constructionSiteManager = site->GetComponent<FakeSite>();
        scoringSystemHelper = &LevelsScoringSystemHelper::Instance();
    }

    // What the level controller adds to the base.
    void StartScenario() override {
        AbstractPlayableManager::StartScenario();
        // Set after the base call, so TRAINING replaces whatever state the base left.
        currentState = State::TRAINING;
        session->push_back("LaunchLevel");
    }
    // Ends the training by hand. Playing starts first, then the routine that evaluates steps, and
    // the scaffolding is shown before construction starts.
    void OnTrainingFinished() {
        StartPlaying();
        StartRoutine(StartEvaluatingStepsPerformances());
        constructionSiteManager->ShowScaffoldingAndWorkers();
        constructionSiteManager->StartConstruction();
    }
    // The base handles the pause before the session entry is written; resume and quit use the same
    // order.
    void OnPausedLevel() override {
        AbstractPlayableManager::OnPausedLevel();
        session->push_back("PauseLevel");
    }
    void OnResumedLevel() override {
        AbstractPlayableManager::OnResumedLevel();
        session->push_back("ResumeLevel");
    }
    void OnQuitRequested() override {
        AbstractPlayableManager::OnQuitRequested();
        session->push_back("QuitLevel");
    }
    void OnLastFloorBuilt() override { session->push_back("CompleteConstruction"); }
    // currentState is read after the base has run, so a change made there decides the text. Any
    // state other than DONE_WON is written as lost.
    void StopLevel(bool moveCameraDown) override {
        AbstractPlayableManager::StopLevel(moveCameraDown);
        session->push_back(currentState == State::DONE_WON ? "CompleteLevel won" : "CompleteLevel lost");
    }

    // Writes its entry before the celebration runs, so it precedes any entries the celebration
    // causes. ShowLostLevel does the reverse and writes last.
    void CelebrateWonLevel(bool moveCameraDown) override {
        journal->push_back("CelebrateWonLevel");
        ShowCelebrateWonLevel(moveCameraDown);
    }
    void ShowLostLevel() override {
        AbstractPlayableManager::ShowLostLevel();
        journal->push_back("ShowLostLevel");
    }
    void OnTapRecorded() override { rhythmicPerformanceTracker->HandleTap(); }
    void InitSpecificComponents() override { journal->push_back("InitSpecificComponents"); }
    PlayableConfig LoadPlayableConfig() override {
        if (useShippedConfig) {
            // Without level data the name is passed as null and the difficulty as None.
            const std::string* name = levelData != nullptr ? &levelData->LevelName : nullptr;
            return AbstractLevelScene::LoadPlayableConfig(name, levelData != nullptr ? levelData->Difficulty
                                                                                     : Difficulty::None);
        }
        PlayableConfig config;
        auto description = std::make_shared<LevelDescription>();
        description->RhythmConfig = rhythm;
        // The floors are default-built, so only their number is set here. towerFloors must not be
        // negative, as the cast would turn it into a huge size.
        description->TowerDescription.Floors.resize(static_cast<size_t>(towerFloors));
        config.PlayableDescription = description;
        return config;
    }
    void ConfigureAudio() override {}
    void StartPlayingAudio() override {
        // The start is noted before the clock reaches the tracker, so its first reading is already
        // a music time and not the -1 of unstarted music. The tracker gets a plain pointer, while
        // rhythmHandler holds the clock.
        musicStart = engine::Time::time();
        const float beat = RhythmUtils::GetBeatDuration(static_cast<float>(rhythm.BeatsPerMinute));
        rhythmHandler = std::make_unique<Clock>(this);
        rhythmicPerformanceTracker->Configure(beat, touchLatency, false, rhythmHandler.get(), this);
        session->push_back("StartLevel");
    }
    float GetAudioElapsedTime() override {
        // With a start at 2.0, an offset of 0.1 and the frame clock at 5.0 this gives 2.9. Right
        // at the start it gives -0.1, so a negative value does not by itself mean that the music
        // is off.
        return musicStart < 0.0f ? -1.0f : engine::Time::time() - musicStart - musicOffset;
    }
    int GetGameDuration() override { return 6; }
    void OnDoorOpened() override {}
    void ShowVictory() override { journal->push_back("ShowVictory"); }
    void SaveEndedLevel() override { journal->push_back("SaveEndedLevel"); }
    void ReloadScene() override { journal->push_back("ReloadScene"); }
    void OnNextRequested() override { journal->push_back("OnNextRequested"); }
    // With NumberOfSteps at 3, steps 0 to 2 go on and step 3 does not.
    bool KeepPlayingSteps(int stepNumber) override { return stepNumber < rhythm.NumberOfSteps; }

    // Lets a test put the controller straight into a state without playing up to it.
    void SetState(State state) { currentState = state; }
    void SetWorkerEmpAvailable(bool available) { isWorkerEmpAvailable = available; }
};

class PlayableManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The empty builder lets MapScene be known by name without giving it any content.
        engine::SceneRegistry::Instance().Register("MapScene", [](engine::Scene&) {});
    }
    void TearDown() override {
        // A test may end while paused. The scale is static, so leaving it at 0 would freeze time
        // for the next test.
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
        DebugUtils::SetDebugEnabled(false);
    }

    /// Builds the controller, its tracker, the fake controls and site; `configure` runs before creation.
    TestPlayableManager* Build(const std::function<void(TestPlayableManager&)>& configure = {}) {
        engine::GameObject* siteObject = engine::GameObject::Create("ConstructionSite");
        site = siteObject->AddComponent<FakeSite>();
        site->journal = &journal;
        engine::GameObject* controlsObject = engine::GameObject::Create("Controls");
        controls = controlsObject->AddComponent<FakeControls>();
        controls->journal = &journal;
        engine::GameObject* controllerObject = engine::GameObject::Create("LevelController");
        // Stays inactive while the tracker, pointers and settings are put in place, because
        // activation is what brings on the controller's creation. Activated earlier, it would
        // start with a null journal and no site object.
        controllerObject->SetActive(false);
        controllerObject->AddComponent<InGameRhythmicPerformanceTracker>();
        manager = controllerObject->AddComponent<TestPlayableManager>();
        manager->journal = &journal;
        manager->session = &session;
        manager->ConstructionSiteGameObject = siteObject;
        manager->ControlsManagerGameObject = controlsObject;
        if (configure)
            configure(*manager);
        controllerObject->SetActive(true);
        // Captures the manager pointer by value, so the clock may be called only while the
        // controller exists.
        site->musicClock = [m = manager] { return m->GetAudioElapsedTime(); };
        return manager;
    }

    // Tests the condition before each frame, so one that already holds costs no tick. After
    // maxFrames it returns without reporting a failure, so the caller has to assert the condition
    // itself.
    void TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Tick();
    }

    TempDataFolder folder{"level"};
    // Initialised from folder, which must stay declared above it.
    std::filesystem::path root = folder.root();
    Journal journal;
    Journal session;
    // This pointer and the two below are null until Build fills them.
    FakeSite* site = nullptr;
    FakeControls* controls = nullptr;
    TestPlayableManager* manager = nullptr;
};

} // namespace game::testing
