/*
 * Runs a playable level from set-up to win or loss. OnStart loads the configuration, prepares
 * score, controls and construction site, and opens the door; StartPlaying then starts the audio
 * and the controls. A step loop grades the taps of successive steps, and the results feed the
 * score, the workers and the combo. Events from controls, site, enemies and music arrive through
 * the On methods. They share currentState, which a pause covers and a resume restores, and
 * levelMode, which decides whether running out of time is a win. Both endings go through
 * StopLevelItems, which waits for the enemies before showing the result.
 */
#include "level/AbstractPlayableManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/MainCamera.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/core/TimeHelper.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableDescription.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/SceneLoader.h"
#include "level/LevelScoreManager.h"
#include "level/interfaces/IConstructionSiteManager.h"
#include "level/interfaces/IControlsManager.h"
#include "level/interfaces/ILevelBackground.h"
#include "level/interfaces/ILevelsProgression.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/clock/RhythmUtils.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/AudioManager.h"
#include "rhythm/scoring/AbstractScoringSystemHelper.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxLoopData.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr const char* DRUMROLL_LOOP = "FX/Scripted/DrumrollLoop";
constexpr const char* DRUMROLL_END = "FX/Scripted/DrumrollEnd";

// Gives null both for an empty handle and for an object without the component, which is why the
// pointers found this way are tested before use.
template <class T> T* Find(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* target = object.Get();
    return target != nullptr ? target->GetComponent<T>() : nullptr;
}
} // namespace

AbstractPlayableManager::AbstractPlayableManager()
    : persistenceManager(PersistenceManager::Instance()),
      prefabsPoolsManager(PrefabsPoolsManager::Instance()) {}

AbstractPlayableManager::~AbstractPlayableManager() = default;

// ---- creation, start, frame -------------------------------------------------------------------

void AbstractPlayableManager::OnCreate() {
    AbstractLevelScene::OnCreate();
    mainCamera = Find<MainCamera>(mainCameraGameObject);
    // The raw pointer serves while the level runs; the handle is kept for OnDestroy, where it can
    // tell that the camera has already gone.
    mainCameraHandle = mainCamera;
    controlsManager = Find<IControlsManager>(ControlsManagerGameObject);
    rhythmicPerformanceTracker = gameObject().GetComponent<InGameRhythmicPerformanceTracker>();
    drumrollLoopSoundFx =
        std::make_shared<SoundFxLoopData>(engine::DataAssets::Load<SoundFxLoopData>(DRUMROLL_LOOP));
    drumrollEndSoundFx = std::make_shared<SoundFxData>(engine::DataAssets::Load<SoundFxData>(DRUMROLL_END));
    background = Find<ILevelBackground>(BackgroundGameObject);
}

void AbstractPlayableManager::OnStart() {
    AbstractLevelScene::OnStart();
    // The base's start catches its own load failure and only marks this object for destruction, so
    // without this test the set-up would go on with no level loaded.
    if (gameObject().IsDestroyPending())
        return;
    try {
        persistenceManager.LoadGameSettings([this](std::shared_ptr<GameSettings> settings) {
            // Absent settings count as no latency.
            touchLatency = settings ? settings->Latency : 0.0f;
        });
        if (mainCamera != nullptr)
            mainCamera->AddListener(this);
        // Loaded ahead of the decor, audio, controls and site, which are all set up from it or
        // after it.
        playableConfig = LoadPlayableConfig();
        // Without a progression model the workers' EMP stays unavailable.
        isWorkerEmpAvailable =
            levelsProgressionManager != nullptr &&
            levelsProgressionManager->HasStartedOrCompletedTutorial(GamePlayProgress::DUMMY_MK1);
        if (playableConfig.PlayableDescription)
            LoadDecor(*playableConfig.PlayableDescription, true);
        ConfigureAudio();
        levelMode = LevelMode::NORMAL;
        // The scoring helper has to be set by this line: the score paths further down, such as
        // AddFloorBonusPoints, use the manager made here directly.
        if (scoringSystemHelper != nullptr)
            levelScoreManager = std::make_unique<LevelScoreManager>(scoringSystemHelper->ScoringSystem);
        // The controls object is made active before its manager is initialised.
        if (engine::GameObject* controls = ControlsManagerGameObject.Get())
            controls->SetActive(true);
        if (controlsManager != nullptr)
            controlsManager->Init(playableConfig, GetGameDuration(), audioManager, this);
        levelsCommonConfiguration = jsonResourceLoader->GetLevelsCommonConfiguration();
        InitConstructionSiteManager(levelsCommonConfiguration.FeverConfiguration.ShieldMaxProtectionPoints,
                                    levelData != nullptr ? levelData->Difficulty : Difficulty::None);
        InitSpecificComponents();
        // The door opens last, once the level behind it is set up. Play does not begin here but in
        // what follows OnDoorOpened.
        OpenDoor([this] { OnDoorOpened(); });
    } catch (const LoadException& exception) {
        // Broken content is shown whatever the debug switch says.
        engine::Log::Error(TAG, exception.what());
        AbandonSetUp();
    }
}

// Ends a set-up that failed: the controller is destroyed at once and the map is loaded after
// FAILED_SET_UP_LEAVE_DELAY. Where the map scene is not registered or no tween runner exists, the
// delayed load is skipped and only the destruction happens.
void AbstractPlayableManager::AbandonSetUp() {
    // Timed apart from the controller, which goes now (its controls hold it by a handle), and on
    // real time, which a pause left on the screen cannot stop.
    if (engine::SceneRegistry::Instance().Has(SceneLoader::SCENE_MAP) &&
        engine::Engine::Current().GetSystem<engine::TweenRunner>() != nullptr)
        engine::Tweens::Float(0.0f, 1.0f, FAILED_SET_UP_LEAVE_DELAY, [](float) {})
            ->SetRealTime()
            ->OnComplete([] {
                // The time scale is global and would otherwise carry a paused value into the map.
                engine::Time::SetTimeScale(1.0f);
                SceneLoader::Instance().LoadScene(SceneLoader::SCENE_MAP);
            });
    engine::Destroy(&gameObject());
}

void AbstractPlayableManager::OnUpdate() {
    AbstractLevelScene::OnUpdate();
    if (!DebugUtils::IsDebugEnabled())
        return;
    // Debug keys: W wins and L loses through the normal end methods, so a second press after the
    // end does nothing.
    if (engine::Input::GetKeyDown(engine::KeyCode::W))
        OnLevelWon(true);
    else if (engine::Input::GetKeyDown(engine::KeyCode::L))
        OnLevelLost();
}

void AbstractPlayableManager::OnDestroy() {
    // At the scene's teardown the camera may already be gone.
    if (MainCamera* camera = mainCameraHandle.Get())
        camera->RemoveListener(this);
    AbstractLevelScene::OnDestroy();
}

// Takes the EMP flag as an argument so that a caller can choose its own value; the shorter
// overload passes the one worked out in OnStart.
void AbstractPlayableManager::InitConstructionSiteManager(bool workerEmpAvailable,
                                                          int shieldMaxProtectionPoints,
                                                          Difficulty difficulty) {
    if (constructionSiteManager != nullptr)
        constructionSiteManager->Init(playableConfig, workerEmpAvailable, shieldMaxProtectionPoints,
                                      difficulty, this);
}

void AbstractPlayableManager::InitConstructionSiteManager(int shieldMaxProtectionPoints,
                                                          Difficulty difficulty) {
    InitConstructionSiteManager(isWorkerEmpAvailable, shieldMaxProtectionPoints, difficulty);
}

// ---- scenario, training hand-over, steps ------------------------------------------------------

void AbstractPlayableManager::OnReadyToStartScenario() {
    StartScenario();
}

// Brings mode, controls and score back to their starting values, so it can follow a training phase
// that has already changed them. The score is shown without smoothing because it is a reset and
// not a gain.
void AbstractPlayableManager::StartScenario() {
    logManager.LogInfo(TAG, "Start scenario");
    levelMode = LevelMode::NORMAL;
    if (engine::GameObject* controls = ControlsManagerGameObject.Get())
        controls->SetActive(true);
    if (controlsManager != nullptr)
        controlsManager->InitGameControls();
    if (levelScoreManager)
        levelScoreManager->Reset();
    UpdateUIScore(false);
}

// The audio starts before the tracker is told to report beats, and the game controls are enabled
// last, when the state already reads PLAYING.
void AbstractPlayableManager::StartPlaying() {
    StartPlayingAudio();
    if (rhythmicPerformanceTracker != nullptr)
        rhythmicPerformanceTracker->NotifyBeatSynchronizations();
    currentState = State::PLAYING;
    if (controlsManager != nullptr)
        controlsManager->EnableGameControls();
}

// Needs a loaded description. CheckRhythm has already refused a tempo or a beat count below 1.
float AbstractPlayableManager::GetStepDuration() const {
    const RhythmConfig& rhythm = playableConfig.PlayableDescription->RhythmConfig;
    return RhythmUtils::GetTrackPartDuration(rhythm.NumberOfBeatsInStep, rhythm.BeatsPerMinute);
}

float AbstractPlayableManager::GetRhythmElapsedTime() {
    return rhythmHandler ? rhythmHandler->GetRhythmElapsedTime() : 0.0f;
}

// Paces the level step by step. Ends are computed from the step's index and not from the previous
// wake-up, so late frames do not add up. With 2 second steps, step 2 ends at 6; if the audio clock
// reads 4.03 when it starts, the wait is 1.97 seconds.
engine::Routine AbstractPlayableManager::StartEvaluatingStepsPerformances() {
    const float stepDuration = GetStepDuration();
    for (int step = 0;; ++step) {
        if (!KeepPlayingSteps(step)) {
            // The last step's result may still be on its way. HandlePerformanceResult turns this
            // state into DONE, which WaitForLastEvaluation is waiting for.
            EffectiveState() = State::WAITING_FOR_LAST_EVALUATION;
            co_return;
        }
        const float stepEnd = stepDuration * static_cast<float>(step + 1);
        // Scoring gets its time from the rhythm clock, while the loop's own wait below uses the
        // audio clock.
        ProcessPlayStepAndSetScore(stepEnd - GetRhythmElapsedTime());
        co_await engine::WaitForSeconds(stepEnd - GetAudioElapsedTime());
    }
}

void AbstractPlayableManager::ProcessPlayStepAndSetScore(float timeToNextStep) {
    // Runs as a routine of its own, so a step whose evaluation takes longer does not hold back the
    // start of the next one.
    StartRoutine(PlayStepAndSetScore(timeToNextStep));
}

engine::Routine AbstractPlayableManager::PlayStepAndSetScore(float timeToNextStep) {
    // The step's bounds on the rhythm clock: the frame that ends the step may already have noticed
    // taps made after its end, and a tap made before it may still be held for the EMP.
    const float stepEnd = GetRhythmElapsedTime() + timeToNextStep;
    // PlayStep gets the step's start on the rhythm clock: with an end at 6 and a 2 second step, it
    // grades from 4.
    StartRoutine(PlayStep(stepEnd - GetStepDuration()));
    co_await engine::WaitForSeconds(timeToNextStep);
    // Scoring now would miss a tap that belongs to this step but is not yet released by the
    // tracker, so the step waits frame by frame until it is.
    while (rhythmicPerformanceTracker != nullptr && rhythmicPerformanceTracker->HoldsTapMadeBy(stepEnd))
        co_await engine::NextFrame{};
    // The period is read back from stepEnd and not from the present moment, so the waiting above
    // does not shift the beats being scored. Without a tracker the step scores 0.
    const int period =
        rhythmicPerformanceTracker != nullptr
            ? rhythmicPerformanceTracker->GetPeriodRhythmicPerformanceScore(
                  playableConfig.PlayableDescription->RhythmConfig.NumberOfBeatsInStep, stepEnd)
            : 0;
    ApplyStepPerformance(period);
}

// Turns a step's score into its effects: points for the workers and feedback on the site at once,
// then score and combo through HandlePerformanceResult. The scoring helper must be set.
void AbstractPlayableManager::ApplyStepPerformance(int period) {
    const PerformanceThreshold threshold = scoringSystemHelper->GetPerformanceThreshold(period);
    if (constructionSiteManager != nullptr) {
        constructionSiteManager->AddWorkersConstructionPoints(
            GetConstructionPointsToAddForPerformance(threshold, period));
        constructionSiteManager->ShowPerformanceFeedbacks(threshold.Grade);
    }
    HandlePerformanceResult(period, threshold);
}

// Gives one construction point per point scored, so a period of 12 adds 12; the threshold plays no
// part here.
int AbstractPlayableManager::GetConstructionPointsToAddForPerformance(const PerformanceThreshold&,
                                                                      int period) {
    return period;
}

void AbstractPlayableManager::HandlePerformanceResult(int period, const PerformanceThreshold& threshold) {
    const PerformanceGrade grade = threshold.Grade;
    // The step counts when its pop-in has risen: a fever begun meanwhile raises this step's combo.
    auto apply = [this, period, grade] {
        // The points go in before UpdateComboMultiplier, so this step's own grade has not yet
        // changed the combo when they are added.
        levelScoreManager->AddPeriodPerformanceScore(period);
        if (constructionSiteManager != nullptr)
            constructionSiteManager->HidePerformanceFeedbacks();
        levelScoreManager->UpdateComboMultiplier(grade);
        UpdateUIScore(true);
        // A result applied during a pause acts on the state the resume brings back.
        if (EffectiveState() == State::WAITING_FOR_LAST_EVALUATION)
            EffectiveState() = State::DONE;
    };
    // With no controls there is no animation to wait for. The result still has to be applied, or
    // the level would never reach DONE.
    if (controlsManager == nullptr) {
        apply();
        return;
    }
    const engine::Vec2 scaffolding = constructionSiteManager != nullptr
                                         ? constructionSiteManager->GetScaffoldingPosition()
                                         : engine::Vec2{};
    // The multiplier shown is the one in force before apply runs; apply is passed along so that
    // the controls can call it when their animation gets there.
    controlsManager->ShowPeriodPerformance(grade, period, levelScoreManager->ComboMultiplier, scaffolding,
                                           apply);
}

// Walks through the step's beats and reports a grade to the site on the last beat of each measure.
// With 8 beats and measures of 4, that is beats 3 and 7; at 0.5 seconds a beat they are graded at
// 1.5 and 3.5 seconds after stepStart.
engine::Routine AbstractPlayableManager::PlayStep(float stepStart) {
    const RhythmConfig& rhythm = playableConfig.PlayableDescription->RhythmConfig;
    const int measure = rhythm.MeasureDurationInBeats;
    const int beats = rhythm.NumberOfBeatsInStep;
    // The step loop's own clock: a tutorial's player only sounds the intern's clicks.
    float target = GetAudioElapsedTime();
    for (int beat = 0; beat < beats; ++beat) {
        if (measure > 0 && beat % measure == measure - 1 && rhythmicPerformanceTracker != nullptr) {
            // Graded on the beat itself: a tap made after it waits for the next measure.
            const float gradedAt =
                stepStart + static_cast<float>(beat) * rhythmicPerformanceTracker->BeatDuration;
            const int shortScore =
                rhythmicPerformanceTracker->GetShortRhythmicPerformanceScore(measure, gradedAt);
            const PerformanceGrade grade = scoringSystemHelper->GetPerformanceThreshold(shortScore).Grade;
            if (constructionSiteManager != nullptr)
                constructionSiteManager->OnMusicalMeasureEnd(grade);
        }
        // The target moves on by whole beats and the wait is whatever remains. At 0.5 seconds a
        // beat, waking at 0.52 makes the next wait 0.48, so delays do not pile up.
        target += rhythmicPerformanceTracker != nullptr ? rhythmicPerformanceTracker->BeatDuration : 0.0f;
        const float now = GetAudioElapsedTime();
        co_await engine::WaitForSeconds(target - now);
    }
}

void AbstractPlayableManager::UpdateUIScore(bool smoothUpdate) {
    if (controlsManager != nullptr && levelScoreManager)
        controlsManager->SetScore(levelScoreManager->GetLevelScore(), smoothUpdate);
}

// ---- taps, swipes, beats, site events ---------------------------------------------------------

void AbstractPlayableManager::OnSwipeStarted(engine::Vec2) {
    if (constructionSiteManager != nullptr)
        constructionSiteManager->HandleSwipeStarted();
}

void AbstractPlayableManager::OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& points,
                                                       engine::Vec2 direction) {
    if (constructionSiteManager != nullptr)
        constructionSiteManager->HandlePreciseSwipeInProgress(points, direction);
}

void AbstractPlayableManager::OnBeat() {
    if (constructionSiteManager != nullptr)
        constructionSiteManager->OnBeat();
}

void AbstractPlayableManager::OnWorkerTap(Worker* worker) {
    if (rhythmicPerformanceTracker == nullptr || !rhythmHandler)
        return;
    // The held tap is the one the worker received, stamped at its touch: read at the worker's physics
    // step instead, a touch on the off-beat would read up to two frames late.
    const float held = rhythmicPerformanceTracker->WaitingBeatTapTime();
    // Zero means that no tap is held, and the current rhythm time stands in for the touch time.
    const float tapTime = held != 0.0f ? held : rhythmHandler->GetRhythmElapsedTime();
    if (!rhythmicPerformanceTracker->IsGoodOffBeatTap(tapTime))
        return;
    // The tap is used up by the worker here, so it is withdrawn from the tracker and does not
    // count as a beat tap too.
    rhythmicPerformanceTracker->InvalidateLastBeatTap();
    if (constructionSiteManager != nullptr) {
        constructionSiteManager->ShowWorkerTap(worker);
        constructionSiteManager->StartWorkerEMP(worker);
    }
}

// Losses grow with the combo: 10 points at a multiplier of 3 cost 30.
int AbstractPlayableManager::GetFinalScoreLostPoints(int lostPoints) const {
    return lostPoints * levelScoreManager->ComboMultiplier;
}

void AbstractPlayableManager::OnEnemyShouldRemoveScorePoints(int lostPoints, engine::Vec2) {
    // Enemies cannot take points during fever; the theft handler below follows the same rule.
    if (levelMode == LevelMode::FEVER)
        return;
    const int finalLostPoints = GetFinalScoreLostPoints(lostPoints);
    logManager.LogInfo(TAG, "==> Remove score points : " + std::to_string(finalLostPoints));
    RemovePointsAndUpdateScore(finalLostPoints);
}

void AbstractPlayableManager::RemovePointsAndUpdateScore(int finalLostPoints) {
    levelScoreManager->RemoveScorePoints(finalLostPoints);
    UpdateUIScore(false);
}

void AbstractPlayableManager::OnEnemyShouldStealScorePoints(AbstractThief* thief, int lostPoints) {
    if (levelMode == LevelMode::FEVER)
        return;
    const int finalLostPoints = GetFinalScoreLostPoints(lostPoints);
    logManager.LogInfo(TAG, "==> Steal score points : " + std::to_string(finalLostPoints));
    // The thief holds only what the score really lost, so its kill never creates score.
    const int stolen = std::min(finalLostPoints, levelScoreManager->GetLevelScore().Score);
    levelScoreManager->RemoveScorePoints(finalLostPoints);
    UpdateUIScore(false);
    if (constructionSiteManager != nullptr)
        constructionSiteManager->HandleStolenScorePoints(thief, stolen);
}

void AbstractPlayableManager::OnScoreShouldBeIncreased(int points) {
    levelScoreManager->AddScorePoints(points);
    UpdateUIScore(true);
}

void AbstractPlayableManager::OnSaboteurDying(engine::Vec2 position) {
    if (controlsManager != nullptr && scoringSystemHelper != nullptr)
        controlsManager->ShowSaboteurDiedBonus(position,
                                               scoringSystemHelper->ScoringSystem.SaboteurRanAwayBonus);
    // The score display is not refreshed here; OnSaboteurRanAway does that, unless another score
    // event comes first.
    levelScoreManager->AddSaboteurRanAwayBonus();
}

void AbstractPlayableManager::OnSaboteurRanAway() {
    UpdateUIScore(false);
}

void AbstractPlayableManager::OnVolumeShouldGoDown() {
    if (audioManager != nullptr)
        audioManager->SetVolumeDown();
}

void AbstractPlayableManager::OnVolumeShouldGoUp() {
    if (audioManager != nullptr)
        audioManager->SetVolumeUp();
}

void AbstractPlayableManager::OnSoundEffectRequested(SoundEffect soundEffect, float duration) {
    if (audioManager != nullptr)
        audioManager->ApplySoundEffect(soundEffect, duration);
}

// Overheat and solidity changes have no effect here. Only reaching the maximum overheat does,
// through OnMaximumOverheatReached.
void AbstractPlayableManager::OnOverheatShouldIncrease(int) {}
void AbstractPlayableManager::OnOverheatShouldDecrease(int) {}
void AbstractPlayableManager::OnSolidityHarmed(float) {}

// ---- pause, focus, back key, quit, restart ----------------------------------------------------

void AbstractPlayableManager::OnPausedLevel() {
    logManager.LogInfo(TAG, "Pausing level");
    if (rhythmicPerformanceTracker != nullptr)
        rhythmicPerformanceTracker->OnPause();
    if (audioManager != nullptr)
        audioManager->Pause();
    if (constructionSiteManager != nullptr)
        constructionSiteManager->OnPause();
    // A second pause keeps the state the first one interrupted.
    if (currentState != State::PAUSED)
        stateBeforePause = currentState;
    currentState = State::PAUSED;
}

void AbstractPlayableManager::OnResumedLevel() {
    logManager.LogInfo(TAG, "Resuming level");
    if (audioManager != nullptr)
        audioManager->Resume();
    if (constructionSiteManager != nullptr)
        constructionSiteManager->OnResume();
    // Back to the state the pause interrupted, so a level paused after its last step still ends.
    if (currentState == State::PAUSED)
        currentState = stateBeforePause;
}

void AbstractPlayableManager::OnApplicationLostFocus() {
    // Losing focus pauses the level only during training or play, and not in debug, where
    // switching windows leaves it running.
    if (controlsManager != nullptr && !DebugUtils::IsDebugEnabled() &&
        (currentState == State::TRAINING || currentState == State::PLAYING))
        controlsManager->PauseGame();
}

// The back key depends on the state: it quits before the start and after an ending, pauses during
// play and resumes from a pause.
void AbstractPlayableManager::OnBackPressed() {
    switch (currentState) {
    case State::READY:
    case State::DONE_WON:
    case State::DONE_LOST:
        OnQuitRequested();
        break;
    case State::TRAINING:
    case State::PLAYING:
        if (controlsManager != nullptr)
            controlsManager->PauseGame();
        break;
    case State::PAUSED:
        if (controlsManager != nullptr)
            controlsManager->ResumeGame();
        break;
    // The key is ignored while the last result is pending, so the level goes on to its ending.
    case State::WAITING_FOR_LAST_EVALUATION:
    case State::DONE:
        break;
    }
}

void AbstractPlayableManager::OnQuitRequested() {
    if (currentState == State::PAUSED) {
        // The state is still PAUSED here, so the routine started by this call releases the pools
        // but shows no win or loss when the pause interrupted normal play.
        StopLevelItems(true);
    } else if (currentState == State::DONE_WON) {
        // A won level leaves by the same way as its next button, so the direct return to the map
        // below is skipped.
        OnNextRequested();
        return;
    }
    // Kept as a callback so that the door closes after the camera has zoomed out; without a camera
    // it runs at once.
    auto leave = [this] { CloseDoorAndLoadScene(SceneLoader::SCENE_MAP); };
    if (mainCamera != nullptr)
        mainCamera->UnzoomIfNeeded(leave);
    else
        leave();
}

void AbstractPlayableManager::OnRestartLevel() {
    ReloadScene();
}

// ---- music seconds, time up, win, loss --------------------------------------------------------

void AbstractPlayableManager::OnMusicTimeSecondElapsed() {
    if (controlsManager != nullptr)
        controlsManager->DecreaseTimer();
}

void AbstractPlayableManager::OnMusicFinished() {
    if (controlsManager != nullptr)
        controlsManager->DecreaseTimer();
    // One of the two conditions WaitForLastEvaluation needs before it decides the result.
    hasMusicEnded = true;
}

void AbstractPlayableManager::OnTimeIsUp() {
    // An endless level has no time limit, so the report is dropped.
    if (playableConfig.PlayableDescription && playableConfig.PlayableDescription->PlayIndefinitely)
        return;
    StartRoutine(WaitForLastEvaluation());
}

// Decides the result once the last step is applied and the music is over, in whichever order they
// come. It tests currentState directly, so a pause holds the verdict back until the resume. Fever
// still running means a win, otherwise the level is lost.
engine::Routine AbstractPlayableManager::WaitForLastEvaluation() {
    co_await engine::WaitUntil([this] { return currentState == State::DONE && hasMusicEnded; });
    if (levelMode == LevelMode::FEVER)
        OnLevelWon(true);
    else
        OnLevelLost();
}

void AbstractPlayableManager::OnLevelWon(bool moveCameraDown) {
    // The end is one-way: a second report after it changes nothing.
    if (HasEnded())
        return;
    // Set before StopLevel, because the routine it starts reads the state to choose which ending
    // to show.
    currentState = State::DONE_WON;
    // The bonus for time left makes no sense without a time limit, so endless levels skip it. It
    // is added before SaveEndedLevel, which therefore sees the final score.
    if (!(playableConfig.PlayableDescription && playableConfig.PlayableDescription->PlayIndefinitely)) {
        if (controlsManager != nullptr)
            levelScoreManager->AddLeftTimeBonusPoints(controlsManager->GetGameTime());
        UpdateUIScore(false);
    }
    StopLevel(moveCameraDown);
    if (constructionSiteManager != nullptr)
        constructionSiteManager->OnLevelWon();
    SaveEndedLevel();
}

void AbstractPlayableManager::OnLevelLost() {
    if (HasEnded())
        return;
    currentState = State::DONE_LOST;
    // No bonus applies to a loss, so the level can be saved before the site and the controls are
    // stopped.
    SaveEndedLevel();
    if (constructionSiteManager != nullptr)
        constructionSiteManager->OnLevelLost();
    StopLevel(true);
}

bool AbstractPlayableManager::HasEnded() {
    // Looks through a pause, so an ending that the pause covers still counts as one.
    const State state = EffectiveState();
    return state == State::DONE_WON || state == State::DONE_LOST;
}

void AbstractPlayableManager::OnMaximumOverheatReached() {
    // Ends the level at once, without waiting for the step in progress or the music.
    OnLevelLost();
}

void AbstractPlayableManager::StopLevel(bool moveCameraDown) {
    StopLevelItems(moveCameraDown);
}

void AbstractPlayableManager::StopLevelItems(bool moveCameraDown) {
    // Must come before StartRoutine, or the routine that shows the ending would be stopped with
    // the rest. It also stops the step loop and the pending evaluations.
    StopAllRoutines();
    StartRoutine(WaitForEndingBeforeReleasing(moveCameraDown));
    if (controlsManager != nullptr) {
        controlsManager->DisableGameControls();
        controlsManager->HideGameFeedbacks();
    }
    if (constructionSiteManager != nullptr)
        constructionSiteManager->StopConstruction(true);
}

// Holds the ending back until the site reports its enemies disabled; without a site it goes on
// immediately.
engine::Routine AbstractPlayableManager::WaitForEndingBeforeReleasing(bool moveCameraDown) {
    co_await engine::WaitUntil([this] {
        return constructionSiteManager == nullptr || constructionSiteManager->AreAllEnemiesDisabled();
    });
    // Released only after that wait, since enemies still active may be using pooled objects. A
    // quit from the pause menu gets this far and matches neither ending below.
    prefabsPoolsManager.ReleaseAllReferences();
    if (EffectiveState() == State::DONE_LOST)
        ShowLostLevel();
    else if (EffectiveState() == State::DONE_WON)
        CelebrateWonLevel(moveCameraDown);
}

void AbstractPlayableManager::ShowLostLevel() {
    if (constructionSiteManager != nullptr)
        constructionSiteManager->DisableSite();
    if (mainCamera != nullptr)
        mainCamera->Unzoom(nullptr);
}

// Shows a win in one of two ways. With moveCameraDown and a site, the site is cleared, the camera
// moves down and OnCameraEndMoving shows the victory; otherwise the victory appears straight away.
void AbstractPlayableManager::ShowCelebrateWonLevel(bool moveCameraDown) {
    DisableFeverMode();
    if (background != nullptr) {
        background->RemoveFrontItems(CELEBRATION_FRONT_ITEMS_ORDER);
        background->RemoveMovingDecorItems();
    }
    if (constructionSiteManager != nullptr)
        constructionSiteManager->RemoveFence();
    if (engine::GameObject* ambiance = AmbianceManagerGameObject.Get())
        ambiance->SetActive(true);
    if (moveCameraDown && constructionSiteManager != nullptr) {
        // The camera is aimed at the last built floor before the site is cleaned up, and its slow
        // descent begins only in the callback, together with the drumroll.
        if (mainCamera != nullptr)
            mainCamera->ChangeTarget(constructionSiteManager->GetLastBuiltFloorTarget());
        constructionSiteManager->CleanAndLeaveConstruction([this] {
            if (drumrollLoopSoundFx)
                drumrollLoopSoundFx->Play();
            if (mainCamera != nullptr)
                mainCamera->MoveDownSlowly();
        });
    } else if (currentState == State::DONE_WON) {
        ShowVictory();
    }
}

void AbstractPlayableManager::OnCameraEndMoving() {
    // The closing sound starts before the loop is cut, so no silence falls between them. Both
    // sounds are handled whatever the state, but the victory needs a won level.
    if (drumrollEndSoundFx)
        drumrollEndSoundFx->Play();
    if (drumrollLoopSoundFx)
        drumrollLoopSoundFx->Stop(0.0f);
    if (currentState == State::DONE_WON)
        ShowVictory();
}

// Another way to the victory screen, with the same guard, so a start reported in any other state
// shows nothing.
void AbstractPlayableManager::HandleCelebrationStart() {
    if (currentState == State::DONE_WON)
        ShowVictory();
}

// ---- floors and fever -------------------------------------------------------------------------

void AbstractPlayableManager::OnNewFloorBuilt(int floorNumber) {
    levelScoreManager->AddFloorBonusPoints();
    UpdateUIScore(false);
    const PlayableDescription* description = playableConfig.PlayableDescription.get();
    const bool endless = description != nullptr && description->PlayIndefinitely;
    // Without a description the floor count is 0.
    const int floors =
        description != nullptr ? static_cast<int>(description->TowerDescription.Floors.size()) : 0;
    const bool ended =
        currentState == State::DONE || currentState == State::DONE_WON || currentState == State::DONE_LOST;
    // The camera follows the tower after an ordinary floor. In a tower of 5, floors 1 to 4 come
    // here and floor 5 starts fever, unless the level is endless or its result is already settled.
    if (endless || floorNumber != floors || ended) {
        if (mainCamera != nullptr)
            mainCamera->FollowTarget();
    } else {
        OnLastFloorBuilt();
        EnableFeverMode();
    }
}

// The mode is held in three places, here, in the score manager and in the controls, and they have
// to change together. While it lasts, enemies take no points and running out of time wins the
// level.
void AbstractPlayableManager::EnableFeverMode() {
    levelMode = LevelMode::FEVER;
    levelScoreManager->ChangeLevelMode(LevelMode::FEVER);
    if (controlsManager != nullptr)
        controlsManager->ChangeLevelMode(LevelMode::FEVER);
}

void AbstractPlayableManager::DisableFeverMode() {
    levelMode = LevelMode::NORMAL;
    // The score manager is tested here because this method also runs as part of the win display.
    if (levelScoreManager)
        levelScoreManager->ChangeLevelMode(LevelMode::NORMAL);
    if (controlsManager != nullptr)
        controlsManager->ChangeLevelMode(LevelMode::NORMAL);
}

void AbstractPlayableManager::OnConstructionFeverModeEnd() {
    // Back in normal mode, the level is lost if the time runs out, even though the last floor was
    // built.
    DisableFeverMode();
}

} // namespace game
