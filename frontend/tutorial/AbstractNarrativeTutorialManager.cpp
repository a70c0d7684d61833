/*
 * Drives a guided tutorial on top of the playable level base. Creation and start collect the
 * scene's helpers, tell a mandatory run from a replay and set up the beat clock; scenarios then
 * chain messages whose actions are methods from here. Scoring follows evaluationState: Play makes
 * it READY, the player's tap START_EVALUATION, the next beat EVALUATING, and an explanation, skip,
 * loss or farewell returns it to NONE. Leaving is guarded by isLeaving and nextScene, so a second
 * exit has no effect. Callbacks hold handles, because the scene may be gone when they run.
 */
#include "frontend/tutorial/AbstractNarrativeTutorialManager.h"

#include "enemies/records/spawns/EnemiesTimelineItem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "frame/core/EnumNames.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/core/TimeHelper.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/NarrativeTutorialDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/touch/InteractionsUtils.h"
#include "frontend/tutorial/NarrativeTutorialControlsManager.h"
#include "level/decor/DecorBuilder.h"
#include "level/progression/LevelsProgressionManager.h"
#include "level/progression/NarrativeTutorialHelper.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/clock/RhythmUtils.h"
#include "rhythm/intern/HandAssistantManager.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/SingleSourceAudioManager.h"
#include "rhythm/scoring/TutorialScoringSystemHelper.h"

#include <cctype>

namespace game {

namespace {

// An unset or destroyed object gives an empty handle, just like a missing component, so code using
// the helper has one case to check.
template <class T> engine::Handle<T> TakeFrom(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* target = object.Get();
    return engine::Handle<T>(target != nullptr ? target->GetComponent<T>() : nullptr);
}

} // namespace

AbstractNarrativeTutorialManager::AbstractNarrativeTutorialManager() = default;
AbstractNarrativeTutorialManager::~AbstractNarrativeTutorialManager() = default;

// ---- creation and start -----------------------------------------------------------------------

void AbstractNarrativeTutorialManager::OnCreate() {
    AbstractPlayableManager::OnCreate();
    progression = &LevelsProgressionManager::Instance();
    levelsProgressionManager = progression;
    decorBuilder = &DecorBuilder::Instance();
    if (engine::GameObject* site = ConstructionSiteGameObject.Get())
        learningSite = site->GetComponent<LearningConstructionSiteManager>();
    // The same site under the base's field; learningSite keeps the concrete type for the calls
    // only a learning site has. Both are null when the scene has none, and the tutorial then runs
    // without building.
    constructionSiteManager = learningSite;
    if (learningSite == nullptr)
        logManager.LogWarning(std::string(TAG), "No learning construction site: nothing is built");
    internAssistantManager = TakeFrom<InternAssistantManager>(InternAssistantGameObject);
    internAssistantMessageView = TakeFrom<InternAssistantMessageView>(InternAssistantMessageViewGameObject);
    handAssistantManager = TakeFrom<HandAssistantManager>(HandAssistantGameObject);
    timeHelper = gameObject().GetComponent<TimeHelper>();
    audioManager = gameObject().GetComponent<SingleSourceAudioManager>();
    try {
        scoringSystemHelper = &TutorialScoringSystemHelper::Instance();
    } catch (const LoadException& exception) {
        // Without the scoring table no step can be scored: the tutorial does not start.
        engine::Log::Error(std::string(TAG), exception.what());
        AbandonSetUp();
    }
}

void AbstractNarrativeTutorialManager::OnStart() {
    if (gameObject().IsDestroyPending())
        return;
    // A tutorial opened straight from the command line has no home screen to set the progression up.
    if (progression->GetGameStatus() == nullptr)
        progression->Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
    AbstractPlayableManager::OnStart();
    // The base's start can give up as well, and the lines below read the playable configuration it
    // should have left.
    if (gameObject().IsDestroyPending())
        return;
    sessionManager = &SessionManagerProvider::Instance().GetSessionManager();
    const int bpm = playableConfig.PlayableDescription->RhythmConfig.BeatsPerMinute;
    auto clock = std::make_unique<MetronomeRhythmHandler>();
    // Taken before the move empties the local pointer. rhythmHandler owns the clock, while
    // metronome only gives access to ResetTime, which OnIntervalElapsed needs.
    metronome = clock.get();
    rhythmHandler = std::move(clock);
    if (InternAssistantManager* intern = internAssistantManager.Get()) {
        intern->Init(rhythmHandler.get(), audioManager, bpm);
        intern->PlayIdleAnimation();
    }
    beatDuration = RhythmUtils::GetBeatDuration(static_cast<float>(bpm));
    // Makes this object the timer's listener with the beat as interval; the timer is set running
    // later, in Play.
    if (TimeHelper* timer = timeHelper.Get())
        timer->InitTimer(this, -1.0f, beatDuration);
    if (HandAssistantManager* hand = handAssistantManager.Get())
        hand->beatDuration = beatDuration;
}

void AbstractNarrativeTutorialManager::OnDestroy() {
    // The timer still has this object as its listener; taking it out first keeps a beat from
    // reaching a controller that is being destroyed.
    if (TimeHelper* timer = timeHelper.Get())
        timer->InitTimer(nullptr, 0.0f, 0.0f);
    AbstractPlayableManager::OnDestroy();
}

void AbstractNarrativeTutorialManager::OnUpdate() {
    AbstractPlayableManager::OnUpdate();
    // A tap turns the message only if the level is neither paused nor lost and the scenario allows
    // it. The frame check keeps the tap that resumed the level from also turning a message.
    if (currentState == State::PAUSED || currentState == State::DONE_LOST ||
        engine::Time::frameCount() == resumedFrame || !AllowMessageClick() ||
        !InteractionsUtils::IsTouchDown())
        return;
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->HandleTap();
}

void AbstractNarrativeTutorialManager::OnPausedLevel() {
    AbstractPlayableManager::OnPausedLevel();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->PauseTappingBeat();
}

void AbstractNarrativeTutorialManager::OnResumedLevel() {
    AbstractPlayableManager::OnResumedLevel();
    // Remembered for OnUpdate, which ignores touches in this very frame.
    resumedFrame = engine::Time::frameCount();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->ResumeTappingBeat();
}

void AbstractNarrativeTutorialManager::OnQuitRequested() {
    if (isLeaving)
        return;
    // Quitting a won run only asks for the next step, which a tutorial leaves to its farewell.
    if (EffectiveState() != State::DONE_WON) {
        // With this set, a later WaitAndLeave returns before saving, so a tutorial that was quit
        // is not recorded as completed.
        isLeaving = true;
        nextScene = SceneLoader::SCENE_MAP;
    }
    AbstractPlayableManager::OnQuitRequested();
}

void AbstractNarrativeTutorialManager::StopLevel(bool moveCameraDown) {
    AbstractPlayableManager::StopLevel(moveCameraDown);
    // Only a loss clears the stage. After any other stop the intern and the bubble stay, since the
    // farewell needs them.
    if (!IsLost())
        return;
    // Makes KeepPlayingSteps answer false, so no further step is scored.
    evaluationState = EvaluationState::NONE;
    // A loss can come before Play has started the timer, hence the question before stopping it.
    if (TimeHelper* timer = timeHelper.Get())
        if (timer->IsTimerLaunched())
            timer->StopTimer();
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->CleanMessage();
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        bubble->SetActive(false);
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->StopTappingBeat();
    if (HandAssistantManager* hand = handAssistantManager.Get())
        hand->StopMoving(true, nullptr);
    if (engine::GameObject* hand = HandAssistantGameObject.Get())
        hand->SetActive(false);
}

void AbstractNarrativeTutorialManager::ShowLostLevel() {
    AbstractPlayableManager::ShowLostLevel();
    StartRoutine(LeaveAfterLoss());
}

engine::Routine AbstractNarrativeTutorialManager::LeaveAfterLoss() {
    co_await engine::WaitForSeconds(LOST_TUTORIAL_LEAVE_DELAY);
    // Takes the same way out as the player's own quit. If the player has already quit during the
    // delay, isLeaving turns this call into nothing.
    OnQuitRequested();
}

void AbstractNarrativeTutorialManager::LoadLevelData() {
    AbstractPlayableManager::LoadLevelData();
    // No pending tutorial request means the scene was opened on the way to a level: the run is
    // mandatory and is saved as started.
    if (!levelSceneLoader.HasValidNarrativeTutorialData()) {
        isMandatory = true;
        if (levelData != nullptr)
            progression->SaveStartedTutorial(levelData->LevelNumber);
        return;
    }
    isMandatory = false;
    // The request is used up: its type is copied and the loader's entry cleared, so the next
    // opening is not mistaken for a replay. ReloadScene has to put it back.
    narrativeTutorialData = levelSceneLoader.CurrentNarrativeTutorialData->TutorialType;
    levelSceneLoader.ResetNarrativeTutorialToLoad();
}

// Finds the level's name, from the tutorial type for a replay and from the level data otherwise,
// then loads and checks its configuration. A missing name, a failed load or an absent description
// ends in a LoadException, so a returned configuration has a description that OnStart can read.
PlayableConfig AbstractNarrativeTutorialManager::LoadPlayableConfig() {
    std::optional<std::string> name;
    if (narrativeTutorialData) {
        NarrativeTutorialData replay;
        replay.TutorialType = *narrativeTutorialData;
        name = NarrativeTutorialHelper::Instance().GetLevelName(replay);
    } else if (levelData != nullptr) {
        name = levelData->LevelName;
    }
    if (!name || name->empty())
        throw LoadException("Level name is undefined");
    // A stage the tutorial's level has: its last one once every stage is won.
    const Difficulty difficulty = progression->GetDifficultyToPlay(1);
    PlayableConfig config;
    try {
        config = progression->GetPlayableConfig<NarrativeTutorialDescription>(*name, difficulty);
    } catch (const LoadException& exception) {
        // Thrown again to add the level's name, which the inner message may lack.
        throw LoadException("Level with name " + *name + " couldn't be loaded: " + exception.what());
    }
    if (!config.PlayableDescription)
        throw LoadException("Level with name " + *name + " has no description");
    // Checked before the configuration is handed out, as the beat duration in OnStart is derived
    // from this record.
    CheckRhythm(*name, config.PlayableDescription->RhythmConfig);
    return config;
}

// ---- the base's operations --------------------------------------------------------------------

void AbstractNarrativeTutorialManager::ConfigureAudio() {
    if (audioManager != nullptr)
        audioManager->Init(static_cast<IAudioManagerListener*>(this));
}

void AbstractNarrativeTutorialManager::InitConstructionSiteManager(bool workerEmpAvailable,
                                                                   int shieldMaxProtectionPoints,
                                                                   Difficulty difficulty) {
    if (learningSite != nullptr)
        learningSite->Init(GetConstructionSiteManagerType(), playableConfig, workerEmpAvailable,
                           shieldMaxProtectionPoints, difficulty,
                           static_cast<ILearningConstructionSiteManagerListener*>(this));
}

void AbstractNarrativeTutorialManager::InitSpecificComponents() {
    if (learningSite != nullptr)
        learningSite->ShowScaffolding();
}

void AbstractNarrativeTutorialManager::StartScenario() {
    // The tambourine may come up after the run was lost.
    if (IsLost())
        return;
    // The session hears of the tutorial only now, when playing begins, not when the scene opens.
    if (sessionManager != nullptr)
        sessionManager->LaunchNarrativeTutorial(GetTutorialName(), isMandatory);
    AbstractPlayableManager::StartScenario();
    StartPlaying();
}

// Starts no music track: the intern's tambourine sets the beat, and elapsed time comes from the
// timer through GetAudioElapsedTime. The tracker is configured before Play makes the state READY.
void AbstractNarrativeTutorialManager::StartPlayingAudio() {
    if (rhythmicPerformanceTracker != nullptr)
        rhythmicPerformanceTracker->Configure(beatDuration, touchLatency, isWorkerEmpAvailable,
                                              rhythmHandler.get(), this);
    Play();
    StartRoutine(MoveInternOutAfterBeats());
}

engine::Routine AbstractNarrativeTutorialManager::MoveInternOutAfterBeats() {
    // Counted in beats rather than seconds, so the intern leaves after the same number of beats at
    // any tempo.
    co_await engine::WaitForSeconds(static_cast<float>(BEATS_BEFORE_INTERN_LEAVES) * beatDuration);
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->MoveOutToRight(nullptr);
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->HideBubbleQueue();
}

float AbstractNarrativeTutorialManager::GetAudioElapsedTime() {
    const TimeHelper* timer = timeHelper.Get();
    // Time since the beat on which scoring began: with 7.5 s on the timer and a start at 6.0 s the
    // result is 1.5 s. Without a timer it stays 0.
    return timer != nullptr ? timer->TotalElapsedTime() - evaluationStartTime : 0.0f;
}

bool AbstractNarrativeTutorialManager::KeepPlayingSteps(int) {
    // Steps go on in READY, START_EVALUATION and EVALUATING alike; setting NONE is how the other
    // methods stop them.
    return evaluationState != EvaluationState::NONE;
}

int AbstractNarrativeTutorialManager::GetConstructionPointsToAddForPerformance(
    const PerformanceThreshold& threshold, int) {
    // The threshold's points are taken as they are; the second argument has no influence.
    return threshold.ConstructionPoints;
}

// What a tap does depends on the phase. In READY it only arms the evaluation and is not judged,
// further taps before the next beat are ignored, and in EVALUATING each one goes to the tracker.
void AbstractNarrativeTutorialManager::OnTapRecorded() {
    switch (evaluationState) {
    case EvaluationState::EVALUATING:
        if (rhythmicPerformanceTracker != nullptr && rhythmHandler)
            rhythmicPerformanceTracker->HandleTap();
        break;
    case EvaluationState::READY:
        evaluationState = EvaluationState::START_EVALUATION;
        break;
    case EvaluationState::NONE:
    case EvaluationState::START_EVALUATION:
        break;
    }
}

void AbstractNarrativeTutorialManager::CelebrateWonLevel(bool moveCameraDown) {
    ShowCelebrateWonLevel(moveCameraDown);
}

// A won tutorial goes to the intern's farewell, whose last action leaves the scene.
void AbstractNarrativeTutorialManager::ShowVictory() {
    ShowInternForFinishSpeech();
}

void AbstractNarrativeTutorialManager::ReloadScene() {
    // LoadLevelData cleared the request when this run began; without setting it again the reloaded
    // scene would take itself for a mandatory run.
    if (narrativeTutorialData)
        levelSceneLoader.SetNarrativeTutorialToLoad(*narrativeTutorialData);
    // This scene by name: opened straight from the command line, it is no scene loader's last scene.
    sceneLoader.LoadSceneAsync(SceneLoader::SCENE_NARRATIVE_TUTORIAL);
}

// ---- beat timer and skip ----------------------------------------------------------------------

void AbstractNarrativeTutorialManager::OnIntervalElapsed(TimeHelper&, float intervalElapsed) {
    // Beats keep arriving while the timer runs, but only the first one after the arming tap
    // passes. With beats every 0.5 s, a tap at 3.2 s starts the scoring at 3.5 s.
    if (evaluationState != EvaluationState::START_EVALUATION)
        return;
    evaluationState = EvaluationState::EVALUATING;
    // The steps count from this beat.
    evaluationStartTime = intervalElapsed;
    if (learningSite != nullptr)
        learningSite->StartConstruction();
    // Puts the clock's zero on the same beat as evaluationStartTime, so taps and steps are
    // measured from one origin.
    if (metronome != nullptr)
        metronome->ResetTime();
    // Taps left from an earlier evaluation carry the old clock's times: none belongs to these steps.
    if (rhythmicPerformanceTracker != nullptr)
        rhythmicPerformanceTracker->Configure(beatDuration, touchLatency, isWorkerEmpAvailable,
                                              rhythmHandler.get(), this);
    StartRoutine(StartEvaluatingStepsPerformances());
}

void AbstractNarrativeTutorialManager::OnSkipButtonClicked() {
    // Whatever the story was doing stops here: no message or evaluation may follow the leave, and
    // the emptied bubble goes with its text.
    StopTutorial();
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        bubble->SetActive(false);
    evaluationState = EvaluationState::NONE;
    if (learningSite != nullptr)
        learningSite->StopWork();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->StopTappingBeat();
    if (HandAssistantManager* hand = handAssistantManager.Get())
        hand->StopMoving(false, nullptr);
    // Follows the normal way out, so skipping a mandatory tutorial also saves it as completed.
    WaitAndLeave();
}

// ---- the scripting vocabulary -----------------------------------------------------------------

void AbstractNarrativeTutorialManager::ShowMessagesSequence(std::vector<std::string> messages,
                                                            std::vector<Action> messagesActions) {
    // A loss or a skip leaves the bubble's object inactive, so it is switched on before the
    // sequence starts.
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        bubble->SetActive(true);
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->StartMessagesSequenceControlledByPlayer(std::move(messages), std::move(messagesActions),
                                                        nullptr);
}

void AbstractNarrativeTutorialManager::ShowMessage(const std::string& key) {
    if (engine::GameObject* bubble = InternAssistantMessageViewGameObject.Get())
        bubble->SetActive(true);
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->ShowMessage(key, nullptr);
}

void AbstractNarrativeTutorialManager::ShowNextMessage() {
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->GetReadyToShowNextMessage();
}

void AbstractNarrativeTutorialManager::ShowBoredInternAndNextMessage() {
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->PlayIdleBoredAnimation();
    ShowNextMessage();
}

void AbstractNarrativeTutorialManager::ShowIdleInternAndNextMessage() {
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->PlayIdleAnimation();
    ShowNextMessage();
}

void AbstractNarrativeTutorialManager::ShowTambourinAndNextMessage() {
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->ShowInstrument(nullptr);
    ShowNextMessage();
}

// The next message is asked for at once, while the scenario waits until the instrument has been
// shown. Without an intern that report would never come, so the scenario starts directly.
void AbstractNarrativeTutorialManager::ShowTambourinPlayAndShowNextMessage() {
    if (InternAssistantManager* intern = internAssistantManager.Get()) {
        engine::Handle<AbstractNarrativeTutorialManager> self(this);
        intern->ShowInstrument([self] {
            if (AbstractNarrativeTutorialManager* tutorial = self.Get())
                tutorial->StartScenario();
        });
    } else {
        StartScenario();
    }
    ShowNextMessage();
}

void AbstractNarrativeTutorialManager::ShowHandTowardsScaffoldingAndNextMessage() {
    if (engine::GameObject* hand = HandAssistantGameObject.Get())
        hand->SetActive(true);
    ShowNextMessage();
}

void AbstractNarrativeTutorialManager::ShowHandTowardsComboAndNextMessage() {
    MoveHandTowardsCombo();
    ShowNextMessage();
}

// Aims at a point below the combo display, taken from its current position. When the scene has no
// such object the hand stays where it is, and the caller still shows its next message.
void AbstractNarrativeTutorialManager::MoveHandTowardsCombo() {
    engine::GameObject* combo = ComboGameObject.Get();
    if (combo == nullptr)
        return;
    const engine::Vec3 position = combo->transform().position();
    MoveHand({position.x, position.y - HAND_BELOW_COMBO}, HandAssistantManager::HandOrientation::VERTICAL,
             HAND_TOWARDS_COMBO_ROTATION, true);
}

void AbstractNarrativeTutorialManager::HideHandAndShowNextMessage() {
    if (HandAssistantManager* hand = handAssistantManager.Get())
        hand->StopMoving(true, nullptr);
    if (engine::GameObject* hand = HandAssistantGameObject.Get())
        hand->SetActive(false);
    ShowNextMessage();
}

void AbstractNarrativeTutorialManager::HideHandPlayTambourinAndShowNextMessage() {
    if (HandAssistantManager* hand = handAssistantManager.Get())
        hand->StopMoving(true, nullptr);
    if (engine::GameObject* hand = HandAssistantGameObject.Get())
        hand->SetActive(false);
    // Returns the state to READY after an explanation, so the player's next tap arms a fresh
    // evaluation.
    Play();
    if (NarrativeTutorialControlsManager* controls = GetNarrativeTutorialControlsManager())
        controls->UnfreezeScoreFeedback();
    ShowNextMessage();
}

// Works as a chain of callbacks: the old movement stops, the hand is placed and turned, and only
// then is it activated and shown, so it is never seen jumping to its new spot. Each link looks the
// controller and the hand up again, because either may have gone between two steps.
void AbstractNarrativeTutorialManager::MoveHand(engine::Vec2 target,
                                                HandAssistantManager::HandOrientation orientation,
                                                int zRotation, bool stopPreviousMoveImmediately) {
    HandAssistantManager* hand = handAssistantManager.Get();
    if (hand == nullptr)
        return;
    engine::Handle<AbstractNarrativeTutorialManager> self(this);
    hand->StopMoving(stopPreviousMoveImmediately, [self, target, orientation, zRotation] {
        AbstractNarrativeTutorialManager* tutorial = self.Get();
        HandAssistantManager* moved = tutorial != nullptr ? tutorial->handAssistantManager.Get() : nullptr;
        if (moved == nullptr)
            return;
        moved->SetPositionAndZRotation(target, orientation, zRotation, [self] {
            AbstractNarrativeTutorialManager* owner = self.Get();
            if (owner == nullptr)
                return;
            if (engine::GameObject* object = owner->HandAssistantGameObject.Get())
                object->SetActive(true);
            if (HandAssistantManager* shown = owner->handAssistantManager.Get())
                shown->PlayShowMovement(false);
        });
    });
}

void AbstractNarrativeTutorialManager::ShowInternAssistantMoveIn(Action callback) {
    if (engine::GameObject* intern = InternAssistantGameObject.Get())
        intern->SetActive(true);
    InternAssistantManager* intern = internAssistantManager.Get();
    // The callback carries the story on, so with no intern to walk in it runs at once instead of
    // being lost.
    if (intern == nullptr) {
        if (callback)
            callback();
        return;
    }
    intern->PlayIdleAnimation();
    intern->MoveIn(std::move(callback));
}

void AbstractNarrativeTutorialManager::Play() {
    // A late callback may ask for the beat after a loss; restarting it would undo the clean-up
    // done in StopLevel.
    if (IsLost())
        return;
    if (TimeHelper* timer = timeHelper.Get())
        timer->StartTimer();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->StartPlayingTambourin(true, nullptr);
    evaluationState = EvaluationState::READY;
}

void AbstractNarrativeTutorialManager::PauseForExplanations() {
    // Must precede StartRoutine below, or the delayed reset would be stopped along with the rest.
    StopAllRoutines();
    if (learningSite != nullptr)
        learningSite->StopWork();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->StopTappingBeat();
    StartRoutine(SetNoEvaluationAfterDelay(EXPLANATIONS_PAUSE_DELAY));
}

// Until the delay is over evaluationState keeps its value, so a scenario that allows message taps
// only in NONE still refuses them.
engine::Routine AbstractNarrativeTutorialManager::SetNoEvaluationAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    evaluationState = EvaluationState::NONE;
}

// Ends pending waits and scoring steps, the beat timer and the current message. It leaves
// evaluationState, the site and the intern alone; OnSkipButtonClicked deals with those itself.
void AbstractNarrativeTutorialManager::StopTutorial() {
    StopAllRoutines();
    if (TimeHelper* timer = timeHelper.Get())
        if (timer->IsTimerLaunched())
            timer->StopTimer();
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->CleanMessage();
}

void AbstractNarrativeTutorialManager::ShowInternForFinishSpeech() {
    // A lost run has no farewell: it would save the tutorial as completed.
    if (IsLost())
        return;
    // The session counts the tutorial as complete before the speech, while the saved progress
    // changes only in WaitAndLeave. Quitting during the farewell therefore leaves the first
    // without the second.
    if (sessionManager != nullptr)
        sessionManager->CompleteNarrativeTutorial(GetTutorialName(), isMandatory, GetEnemiesCount());
    // Ends the scoring steps and, in scenarios that require NONE, lets the player tap through the
    // farewell.
    evaluationState = EvaluationState::NONE;
    if (learningSite != nullptr)
        learningSite->StopWork();
    if (InternAssistantManager* intern = internAssistantManager.Get()) {
        intern->StopTappingBeat();
        intern->HideInstrument();
    }
    // Undoes HideBubbleQueue, which MoveInternOutAfterBeats called once the beat was running.
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->ShowBubbleQueue();
    engine::Handle<AbstractNarrativeTutorialManager> self(this);
    ShowInternAssistantMoveIn([self] {
        if (AbstractNarrativeTutorialManager* tutorial = self.Get())
            tutorial->ShowFinishSpeechMessages();
    });
}

void AbstractNarrativeTutorialManager::ShowFinishSpeechMessages() {
    // A skip or quit while the intern was walking in has already begun the leave, so no speech may
    // open.
    if (isLeaving)
        return;
    ShowMessagesSequence(GetFinishSpeechMessages(), GetFinishSpeechActions());
}

void AbstractNarrativeTutorialManager::WaitAndLeave() {
    if (isLeaving)
        return;
    // Set first, so a second call neither saves again nor sends the intern off twice.
    isLeaving = true;
    // Saved before the walk, so the record does not depend on the animation reaching its end. A
    // replay saves nothing.
    if (isMandatory && levelData != nullptr)
        progression->SaveCompletedTutorial(levelData->LevelNumber);
    if (InternAssistantMessageView* bubble = internAssistantMessageView.Get())
        bubble->HideBubbleQueue();
    engine::Handle<AbstractNarrativeTutorialManager> self(this);
    // Handed to the intern to run after the walk, or called at once when there is none, so the
    // scene is left either way.
    auto leave = [self] {
        if (AbstractNarrativeTutorialManager* tutorial = self.Get())
            tutorial->Leave();
    };
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->MoveOutToRight(leave);
    else
        leave();
}

void AbstractNarrativeTutorialManager::Leave() {
    // The intern's walk may be cut short and report twice.
    if (!nextScene.empty())
        return;
    // A replay returns to the map, a mandatory run goes on towards its level. Filling nextScene
    // also closes the guard above against a second report.
    nextScene = isMandatory ? GetSceneAfterMandatoryRun() : std::string(SceneLoader::SCENE_MAP);
    if (nextScene == SceneLoader::SCENE_LEVEL)
        CloseDoorAndLoadLevel();
    else
        CloseDoorAndLoadScene(nextScene);
}

// Chooses between the tutorial pages and the level itself. Pages that are listed and a registered
// scene for them lead to that scene; listed pages without the scene bring a warning and the level;
// in the remaining cases, a failed load included, it is the level.
std::string AbstractNarrativeTutorialManager::GetSceneAfterMandatoryRun() {
    if (levelData == nullptr)
        return SceneLoader::SCENE_LEVEL;
    bool listsPages = false;
    try {
        const PlayableConfig level =
            progression->GetPlayableConfig(levelData->LevelName, levelData->Difficulty);
        listsPages = level.GamePlayConfig != nullptr && !level.GamePlayConfig->TutorialPages.empty();
    } catch (const LoadException& exception) {
        // The level reports its own broken content when it opens.
        logManager.LogWarning(std::string(TAG), exception.what());
    }
    if (listsPages && engine::SceneRegistry::Instance().Has(SceneLoader::SCENE_TUTORIAL))
        return SceneLoader::SCENE_TUTORIAL;
    if (listsPages)
        logManager.LogWarning(std::string(TAG),
                              "TutorialScene is not built: playing the level straight away");
    return SceneLoader::SCENE_LEVEL;
}

std::string AbstractNarrativeTutorialManager::GetTutorialName() {
    // Keeps the first letter and lowers the rest, so an enumerator THIEF would become "Thief". The
    // cast to unsigned char is needed because tolower is undefined for negative values other than
    // EOF.
    std::string name(EnumName(GetGamePlayProgressToPass()));
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

void AbstractNarrativeTutorialManager::SpawnEnemy(const EnemiesTimelineItem& item) {
    // With no site the order is dropped, though a caller may already have counted the enemy as
    // sent.
    if (learningSite != nullptr)
        learningSite->SpawnEnemy(item);
}

NarrativeTutorialControlsManager*
AbstractNarrativeTutorialManager::GetNarrativeTutorialControlsManager() const {
    // Gives null when the scene's controls are of another kind, so callers must check the result.
    return dynamic_cast<NarrativeTutorialControlsManager*>(controlsManager);
}

} // namespace game
