#pragma once
// Base of the narrative tutorial controllers ("NarrativeTutorialScene"): a level session that runs on
// a metronome clock the intern's tambourine keeps, paces itself by the player's taps on the intern's
// speech bubble, points with the hand, and replaces the level's save, leave and duration rules. A run
// is mandatory (the map sends the player before a level whose tutorial is not done) or a replay (a
// tutorial button on the map; the loader's record holds its type).
//
// The subclasses script their story with ShowMessagesSequence and the message actions below; every
// action ends by letting the bubble go on to the next message.
//
// Evaluation: Play sets READY; a tap then asks for the evaluation, which starts at the next beat of
// the beat timer (EVALUATING) and runs the base's step evaluation until PauseForExplanations (NONE
// one second later) or the finish speech (NONE at once).
//
// Scene set-up (NarrativeTutorialScenes builds it): on the controller's object a TimeHelper, a
// SingleSourceAudioManager and an InGameRhythmicPerformanceTracker; the base's objects with the
// LearningConstructionSiteManager on the site and a NarrativeTutorialControlsManager on the controls;
// the intern, its bubble, the hand (placed pointing at the scaffolding) and the combo indicator.
//
// Sections: scene fields; creation and start; the base's operations; beat timer and skip; the
// learning site's reports; the scripting vocabulary; routines.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "frame/core/ITimeHelperListener.h"
#include "frame/core/TimeHelper.h"
#include "frame/saves/GamePlayProgress.h"
#include "frame/scenes/NarrativeTutorialData.h"
#include "frontend/tutorial/INarrativeTutorialControlsListener.h"
#include "level/AbstractPlayableManager.h"
#include "level/site/ILearningConstructionSiteManagerListener.h"
#include "level/site/LearningConstructionSiteManager.h"
#include "rhythm/intern/HandAssistantManager.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EnemiesTimelineItem;
class ISessionManager;
class LevelsProgressionManager;
class MetronomeRhythmHandler;
class NarrativeTutorialControlsManager;

class AbstractNarrativeTutorialManager : public AbstractPlayableManager,
                                         public ITimeHelperListener,
                                         public ILearningConstructionSiteManagerListener,
                                         public INarrativeTutorialControlsListener {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view TAG = "NarrativeTutorialManager";
    /// Beats of tambourine before the intern walks off at the scenario's start.
    static constexpr int BEATS_BEFORE_INTERN_LEAVES = 5;
    /// Seconds between PauseForExplanations and the state going back to NONE.
    static constexpr float EXPLANATIONS_PAUSE_DELAY = 1.0f;
    /// World units the hand stands below the combo indicator, and its turn there (degrees).
    static constexpr float HAND_BELOW_COMBO = 1.5f;
    static constexpr int HAND_TOWARDS_COMBO_ROTATION = -5;
    /// Seconds the lost site stays in view before the run goes back to the map.
    static constexpr float LOST_TUTORIAL_LEAVE_DELAY = 1.0f;

    enum class EvaluationState { NONE = 0, READY = 1, START_EVALUATION = 2, EVALUATING = 3 };

    AbstractNarrativeTutorialManager();
    ~AbstractNarrativeTutorialManager() override;

    // Set in the scene.
    engine::Handle<engine::GameObject> InternAssistantGameObject;
    engine::Handle<engine::GameObject> InternAssistantMessageViewGameObject;
    engine::Handle<engine::GameObject> HandAssistantGameObject;
    engine::Handle<engine::GameObject> ComboGameObject;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void LoadLevelData() override;
    void OnTapRecorded() override;
    /// The intern's tambourine holds its scheduled click through the pause.
    void OnPausedLevel() override;
    void OnResumedLevel() override;
    /// Once per run: a second request (the back key, the delayed leave after a loss, the pause menu)
    /// while the door already closes does nothing.
    void OnQuitRequested() override;
    /// A lost run ends its story at once: no message, beat or evaluation may bring play back.
    void StopLevel(bool moveCameraDown) override;
    /// The base's defeat view, then back to the map as the back key would; the tutorial stays as
    /// saved when it began.
    void ShowLostLevel() override;
    void InitConstructionSiteManager(bool isWorkerEmpAvailable, int shieldMaxProtectionPoints,
                                     Difficulty difficulty) override;
    void StartScenario() override;
    /// The scoring row's construction points, whatever the score.
    int GetConstructionPointsToAddForPerformance(const PerformanceThreshold& performanceThreshold,
                                                 int periodRhythmicPerformanceScore) override;

    // The base's abstract operations (OnDoorOpened stays with each tutorial).
    void CelebrateWonLevel(bool moveCameraDown) override;
    void InitSpecificComponents() override;
    PlayableConfig LoadPlayableConfig() override;
    void ConfigureAudio() override;
    void StartPlayingAudio() override;
    /// The beat timer's time since the evaluation began.
    float GetAudioElapsedTime() override;
    /// -1: a tutorial has no duration.
    int GetGameDuration() override { return -1; }
    void ShowVictory() override;
    void SaveEndedLevel() override {}
    void ReloadScene() override;
    void OnNextRequested() override {}
    bool KeepPlayingSteps(int stepNumber) override;

    // ITimeHelperListener: the beat timer.
    void OnIntervalElapsed(TimeHelper& timeHelper, float intervalElapsed) override;
    void OnTimerFinished(TimeHelper&) override {}

    // INarrativeTutorialControlsListener.
    void OnSkipButtonClicked() override;

    // ILearningConstructionSiteManagerListener; empty here.
    void OnEnemyTrainingSuccess() override {}
    void OnEnemyTrainingFailure() override {}
    void OnEnemyStillNotKilled() override {}

    // What each tutorial supplies.
    virtual LearningConstructionSiteManager::Type GetConstructionSiteManagerType() = 0;
    virtual std::vector<std::string> GetFinishSpeechMessages() = 0;
    virtual std::vector<Action> GetFinishSpeechActions() = 0;
    /// Whether a tap on the screen goes to the bubble now.
    virtual bool AllowMessageClick() = 0;
    virtual GamePlayProgress GetGamePlayProgressToPass() = 0;
    /// Enemies of the run, for the session's report.
    virtual int GetEnemiesCount() = 0;

    // The site's reports reach the base through both listener interfaces.
    void OnOverheatShouldDecrease(int points) override {
        AbstractPlayableManager::OnOverheatShouldDecrease(points);
    }
    void OnOverheatShouldIncrease(int points) override {
        AbstractPlayableManager::OnOverheatShouldIncrease(points);
    }
    void OnVolumeShouldGoDown() override { AbstractPlayableManager::OnVolumeShouldGoDown(); }
    void OnVolumeShouldGoUp() override { AbstractPlayableManager::OnVolumeShouldGoUp(); }
    void OnWorkerTap(Worker* worker) override { AbstractPlayableManager::OnWorkerTap(worker); }
    void OnNewFloorBuilt(int floorNumber) override { AbstractPlayableManager::OnNewFloorBuilt(floorNumber); }
    void OnConstructionFeverModeEnd() override { AbstractPlayableManager::OnConstructionFeverModeEnd(); }
    void OnEnemyShouldRemoveScorePoints(int lostPoints, engine::Vec2 damagePosition) override {
        AbstractPlayableManager::OnEnemyShouldRemoveScorePoints(lostPoints, damagePosition);
    }
    void OnEnemyShouldStealScorePoints(AbstractThief* thief, int lostPoints) override {
        AbstractPlayableManager::OnEnemyShouldStealScorePoints(thief, lostPoints);
    }
    void OnScoreShouldBeIncreased(int points) override {
        AbstractPlayableManager::OnScoreShouldBeIncreased(points);
    }
    void OnSolidityHarmed(float lostSolidityPointsPercentage) override {
        AbstractPlayableManager::OnSolidityHarmed(lostSolidityPointsPercentage);
    }
    void OnSoundEffectRequested(SoundEffect soundEffect, float duration) override {
        AbstractPlayableManager::OnSoundEffectRequested(soundEffect, duration);
    }
    void OnSaboteurRanAway() override { AbstractPlayableManager::OnSaboteurRanAway(); }
    void OnSaboteurDying(engine::Vec2 position) override {
        AbstractPlayableManager::OnSaboteurDying(position);
    }

    // ---- the scripting vocabulary ----

    /// Shows the bubble and a sequence paced by the player: once message i is whole, a tap runs action i.
    void ShowMessagesSequence(std::vector<std::string> messages, std::vector<Action> messagesActions);
    /// Shows the bubble and one message, with no action.
    void ShowMessage(const std::string& key);
    void ShowNextMessage();
    void ShowBoredInternAndNextMessage();
    void ShowIdleInternAndNextMessage();
    void ShowTambourinAndNextMessage();
    /// The tambourine comes up; 1.6 s later the scenario starts.
    void ShowTambourinPlayAndShowNextMessage();
    /// The hand where the scene placed it (pointing at the scaffolding).
    void ShowHandTowardsScaffoldingAndNextMessage();
    void ShowHandTowardsComboAndNextMessage();
    /// The hand under the combo indicator, vertical, turned by -5 degrees.
    void MoveHandTowardsCombo();
    void HideHandAndShowNextMessage();
    /// Hides the hand, plays again and lets the score pop-ins go on.
    void HideHandPlayTambourinAndShowNextMessage();
    /// Stops the hand's movement (at once or at its cycle's end), glides it to the target and shows it
    /// nudging there.
    void MoveHand(engine::Vec2 target, HandAssistantManager::HandOrientation orientation, int zRotation,
                  bool stopPreviousMoveImmediately);
    void ShowInternAssistantMoveIn(Action callback);
    /// Starts the beat timer, the intern's tambourine with its arm, and waits for the player (READY).
    void Play();
    /// Stops the controller's routines (the step evaluation too), the site's work and the intern's
    /// taps; NONE one second later.
    void PauseForExplanations();
    /// Stops the routines and the beat timer and clears the bubble.
    void StopTutorial();
    /// The session hears the end; the intern comes back for the farewell.
    void ShowInternForFinishSpeech();
    void ShowFinishSpeechMessages();
    /// Saves a mandatory run as completed, sends the intern off and loads the next scene (once).
    void WaitAndLeave();
    bool IsEvaluating() const { return evaluationState != EvaluationState::NONE; }
    /// The run was lost (also behind a pause).
    bool IsLost() { return EffectiveState() == State::DONE_LOST; }
    /// The progress's name with only its first letter capital: "Gameplay", "Thief_mk1".
    std::string GetTutorialName();
    void SpawnEnemy(const EnemiesTimelineItem& item);
    /// A message action calling `operation` on this controller while it lives.
    template <class T> Action ActionOf(void (T::*operation)()) {
        engine::Handle<T> self(static_cast<T*>(this));
        return [self, operation] {
            if (T* tutorial = self.Get())
                (tutorial->*operation)();
        };
    }

    // What the scene and tests look at.
    EvaluationState GetEvaluationState() const { return evaluationState; }
    bool IsMandatory() const { return isMandatory; }
    /// The replay's type, or none for a mandatory run.
    const std::optional<NarrativeTutorialData::Type>& GetReplayType() const { return narrativeTutorialData; }
    float GetBeatDuration() const { return beatDuration; }
    bool IsLeaving() const { return isLeaving; }
    /// The scene the run goes on to once the intern has left; empty until then.
    const std::string& GetNextScene() const { return nextScene; }
    InternAssistantManager* GetInternAssistantManager() const { return internAssistantManager.Get(); }
    InternAssistantMessageView* GetInternAssistantMessageView() const {
        return internAssistantMessageView.Get();
    }
    HandAssistantManager* GetHandAssistantManager() const { return handAssistantManager.Get(); }
    LearningConstructionSiteManager* GetLearningConstructionSiteManager() const { return learningSite; }
    NarrativeTutorialControlsManager* GetNarrativeTutorialControlsManager() const;
    MetronomeRhythmHandler* GetMetronomeRhythmHandler() const { return metronome; }
    TimeHelper* GetTimeHelper() const { return timeHelper.Get(); }

protected:
    engine::Routine MoveInternOutAfterBeats();
    engine::Routine SetNoEvaluationAfterDelay(float delay);
    engine::Routine LeaveAfterLoss();
    /// "TutorialScene" when the chosen level lists tutorial pages and the scene is built, else the level.
    std::string GetSceneAfterMandatoryRun();
    void Leave();

    engine::Handle<InternAssistantManager> internAssistantManager;
    engine::Handle<InternAssistantMessageView> internAssistantMessageView;
    engine::Handle<HandAssistantManager> handAssistantManager;
    engine::Handle<TimeHelper> timeHelper;
    std::optional<NarrativeTutorialData::Type> narrativeTutorialData;
    ISessionManager* sessionManager = nullptr;
    LevelsProgressionManager* progression = nullptr;
    LearningConstructionSiteManager* learningSite = nullptr;
    MetronomeRhythmHandler* metronome = nullptr;
    float beatDuration = 0.0f;
    EvaluationState evaluationState = EvaluationState::NONE;
    bool isMandatory = true;
    bool isLeaving = false;
    /// The beat timer's reading when the running evaluation began.
    float evaluationStartTime = 0.0f;
    std::string nextScene;
    /// The frame of the last resume: the tap on the resume button is not a tap on the bubble.
    uint64_t resumedFrame = 0;
};

} // namespace game
