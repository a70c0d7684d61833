#pragma once
// Base of the level and narrative-tutorial controllers: the level's state machine, the training
// hand-over, the step evaluation on the music clock with its beat walk, score and combo with fever
// and bonuses, pause and resume, the time-up end, win and loss. It reaches the controls and the
// construction site through IControlsManager and IConstructionSiteManager.
//
// Sections: state and fields; the operations of each listener; own operations; routines.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/cameras/ILevelCameraListener.h"
#include "frame/records/LevelMode.h"
#include "frame/records/LevelsCommonConfiguration.h"
#include "frame/records/PlayableConfig.h"
#include "level/AbstractLevelScene.h"
#include "level/interfaces/IConstructionSiteManagerListener.h"
#include "level/interfaces/IControlsListener.h"
#include "rhythm/judging/IRhythmicPerformanceTrackerListener.h"
#include "rhythm/music/IAudioManagerListener.h"
#include "rhythm/scoring/PerformanceThreshold.h"

#include <memory>
#include <vector>

namespace game {

class AbstractRhythmHandler;
class AbstractScoringSystemHelper;
class AudioManager;
class IConstructionSiteManager;
class IControlsManager;
class InGameRhythmicPerformanceTracker;
class LevelScoreManager;
class MainCamera;
class PersistenceManager;
class PrefabsPoolsManager;
class SoundFxData;
class SoundFxLoopData;

class AbstractPlayableManager : public AbstractLevelScene,
                                public IControlsListener,
                                public IConstructionSiteManagerListener,
                                public IAudioManagerListener,
                                public IRhythmicPerformanceTrackerListener,
                                public ILevelCameraListener {
public:
    enum class State {
        READY = 0,
        TRAINING = 1,
        PLAYING = 2,
        PAUSED = 3,
        WAITING_FOR_LAST_EVALUATION = 4,
        DONE = 5,
        DONE_WON = 6,
        DONE_LOST = 7,
    };

    /// Background front items above this sorting order go before the celebration.
    static constexpr int CELEBRATION_FRONT_ITEMS_ORDER = 2000;

    AbstractPlayableManager();
    ~AbstractPlayableManager() override;

    // Set in the scene.
    engine::Handle<engine::GameObject> ConstructionSiteGameObject;
    engine::Handle<engine::GameObject> ControlsManagerGameObject;
    engine::Handle<engine::GameObject> AmbianceManagerGameObject;
    engine::Handle<engine::GameObject> mainCameraGameObject;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationLostFocus() override;
    void OnBackPressed() override;

    // IControlsListener.
    void OnReadyToStartScenario() override;
    void OnQuitRequested() override;
    void OnPausedLevel() override;
    void OnResumedLevel() override;
    void OnRestartLevel() override;
    void OnTimeIsUp() override;
    void OnTapRecorded() override = 0;
    void OnSwipeStarted(engine::Vec2 currentPosition) override;
    void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& extendedTouchedPositions,
                                  engine::Vec2 normalizedDirection) override;

    // IConstructionSiteManagerListener.
    void OnOverheatShouldDecrease(int points) override;
    void OnOverheatShouldIncrease(int points) override;
    void OnVolumeShouldGoDown() override;
    void OnVolumeShouldGoUp() override;
    void OnWorkerTap(Worker* worker) override;
    void OnNewFloorBuilt(int floorNumber) override;
    void OnConstructionFeverModeEnd() override;
    void OnEnemyShouldRemoveScorePoints(int lostPoints, engine::Vec2 damagePosition) override;
    void OnEnemyShouldStealScorePoints(AbstractThief* thief, int lostPoints) override;
    void OnScoreShouldBeIncreased(int points) override;
    void OnSolidityHarmed(float lostSolidityPointsPercentage) override;
    void OnSoundEffectRequested(SoundEffect soundEffect, float duration) override;
    void OnSaboteurRanAway() override;
    void OnSaboteurDying(engine::Vec2 position) override;

    // IAudioManagerListener.
    void OnMusicTimeSecondElapsed() override;
    void OnMusicFinished() override;
    void OnMusicStarted() override {}

    // IRhythmicPerformanceTrackerListener.
    void OnValidOffBeatTap() override {}
    void OnBeat() override;

    // ILevelCameraListener.
    void OnCameraMoving(float, float, float, engine::Ease) override {}
    void OnCameraEndMoving() override;

    // Own overridable operations.
    virtual void InitConstructionSiteManager(bool isWorkerEmpAvailable, int shieldMaxProtectionPoints,
                                             Difficulty difficulty);
    virtual void StartScenario();
    virtual void StartPlaying();
    /// The base gives the period score itself.
    virtual int GetConstructionPointsToAddForPerformance(const PerformanceThreshold& performanceThreshold,
                                                         int periodRhythmicPerformanceScore);
    virtual void HandlePerformanceResult(int periodRhythmicPerformanceScore,
                                         const PerformanceThreshold& performanceThreshold);
    virtual void ShowLostLevel();
    virtual void StopLevel(bool moveCameraDown);
    virtual void StopLevelItems(bool moveCameraDown);
    virtual void OnMaximumOverheatReached();
    virtual void EnableFeverMode();
    virtual void DisableFeverMode();
    virtual void OnLastFloorBuilt() {}

    // Supplied by every concrete controller.
    virtual void CelebrateWonLevel(bool moveCameraDown) = 0;
    virtual void InitSpecificComponents() = 0;
    /// May raise LoadException.
    virtual PlayableConfig LoadPlayableConfig() = 0;
    virtual void ConfigureAudio() = 0;
    /// Starts the music, creates rhythmHandler and configures the tracker.
    virtual void StartPlayingAudio() = 0;
    /// The time base of the step loop's waits, seconds.
    virtual float GetAudioElapsedTime() = 0;
    virtual int GetGameDuration() = 0;
    virtual void OnDoorOpened() = 0;
    virtual void ShowVictory() = 0;
    virtual void SaveEndedLevel() = 0;
    virtual void ReloadScene() = 0;
    virtual void OnNextRequested() = 0;
    virtual bool KeepPlayingSteps(int stepNumber) = 0;

    void OnLevelWon(bool moveCameraDown);
    void OnLevelLost();
    void ShowCelebrateWonLevel(bool moveCameraDown);
    void HandleCelebrationStart();
    void UpdateUIScore(bool smoothUpdate);
    /// (60 / tempo) x beats per step, single precision.
    float GetStepDuration() const;
    float GetRhythmElapsedTime();
    void ProcessPlayStepAndSetScore(float timeToNextStep);
    /// Steps 3 to 7 of a step's evaluation, once its taps are scored: threshold, points, feedbacks, result.
    void ApplyStepPerformance(int periodRhythmicPerformanceScore);
    void RemovePointsAndUpdateScore(int finalLostPoints);
    /// Lost points times the current combo.
    int GetFinalScoreLostPoints(int lostPoints) const;
    /// The site's set-up with this level's own EMP flag.
    void InitConstructionSiteManager(int shieldMaxProtectionPoints, Difficulty difficulty);

    State GetCurrentState() const { return currentState; }
    /// The state a pause interrupted, restored by the resume.
    State GetStateBeforePause() const { return stateBeforePause; }
    LevelMode GetLevelMode() const { return levelMode; }
    LevelScoreManager* GetLevelScoreManager() const { return levelScoreManager.get(); }
    bool HasMusicEnded() const { return hasMusicEnded; }
    float GetTouchLatency() const { return touchLatency; }

    /// Seconds after a failed set-up before the scene goes back to the map, as a lost tutorial does.
    static constexpr float FAILED_SET_UP_LEAVE_DELAY = 1.0f;

protected:
    /// A set-up that failed: the controller goes, and the scene goes back to the map after
    /// FAILED_SET_UP_LEAVE_DELAY instead of staying behind its closed door. The caller logs why.
    void AbandonSetUp();
    engine::Routine StartEvaluatingStepsPerformances();
    engine::Routine PlayStepAndSetScore(float timeToNextStep);
    /// Walks the step's beats, grading each measure; `stepStart` on the rhythm clock.
    engine::Routine PlayStep(float stepStart);
    engine::Routine WaitForLastEvaluation();
    engine::Routine WaitForEndingBeforeReleasing(bool moveCameraDown);
    /// Won or lost, also behind a pause.
    bool HasEnded();
    /// The state now, or the one a pause keeps for the resume.
    State& EffectiveState() { return currentState == State::PAUSED ? stateBeforePause : currentState; }

    PlayableConfig playableConfig;
    LevelsCommonConfiguration levelsCommonConfiguration;
    State currentState = State::READY;
    State stateBeforePause = State::READY;
    bool isWorkerEmpAvailable = false;
    MainCamera* mainCamera = nullptr;
    engine::Handle<MainCamera> mainCameraHandle;
    IConstructionSiteManager* constructionSiteManager = nullptr;
    std::unique_ptr<LevelScoreManager> levelScoreManager;
    IControlsManager* controlsManager = nullptr;
    AudioManager* audioManager = nullptr;
    InGameRhythmicPerformanceTracker* rhythmicPerformanceTracker = nullptr;
    std::unique_ptr<AbstractRhythmHandler> rhythmHandler;
    AbstractScoringSystemHelper* scoringSystemHelper = nullptr;
    PersistenceManager& persistenceManager;
    PrefabsPoolsManager& prefabsPoolsManager;
    class ILevelBackground* background = nullptr;
    std::shared_ptr<SoundFxLoopData> drumrollLoopSoundFx;
    std::shared_ptr<SoundFxData> drumrollEndSoundFx;
    float touchLatency = 0.0f;
    LevelMode levelMode = LevelMode::NORMAL;
    bool hasMusicEnded = false;
};

} // namespace game
