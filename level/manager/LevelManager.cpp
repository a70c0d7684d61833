/*
 * Runs one level from scene start to score recap, on top of the base class's play loop. Control
 * passes from the training to the start of play, then to the first report of music, which starts
 * the step evaluation, and at the end through the celebration or the lost-level display to one
 * door close and the recap. Steps, off-beat clicks and the scripted clock take their time from the
 * music. Where a missing collaborator would have called back, the code makes that call itself, so
 * the level moves on. A won level first settles the games-platform question and its login.
 */
#include "level/manager/LevelManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/cameras/MainCamera.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/core/MathsUtils.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/OverlayManager.h"
#include "level/LevelScoreManager.h"
#include "level/celebration/LevelCelebrationManager.h"
#include "level/controls/InGameControlsManager.h"
#include "level/controls/MachineComboView.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineScoreView.h"
#include "level/controls/MachineTimeView.h"
#include "level/controls/SliceFX.h"
#include "level/decor/DecorBuilder.h"
#include "level/manager/ScriptedMusicClock.h"
#include "level/progression/LevelRewardsHelper.h"
#include "level/progression/LevelsProgressionManager.h"
#include "level/progression/ScoreRecapView.h"
#include "level/site/ConstructionSiteManager.h"
#include "level/tower/Floor.h"
#include "rhythm/clock/MusicRhythmHandler.h"
#include "rhythm/clock/RhythmUtils.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/training/TrainingManager.h"

#include <string>

namespace game {

namespace {

constexpr const char* LEVELS_FOLDER = "Levels/";

const LevelDescription* AsLevelDescription(const PlayableConfig& config) {
    return dynamic_cast<const LevelDescription*>(config.PlayableDescription.get());
}

} // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// ---- creation and start -----------------------------------------------------------------------

void LevelManager::OnCreate() {
    AbstractPlayableManager::OnCreate();
    progression = &LevelsProgressionManager::Instance();
    levelsProgressionManager = progression;
    decorBuilder = &DecorBuilder::Instance();
    levelRewardsHelper = &LevelRewardsHelper::Instance();
    gamesPlatformManager = &GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
    // The same component is kept under two types: the interface for the commands of play, and the
    // concrete class, which GetLastBuiltFloorNumber needs. Either can be null, so users test
    // before calling.
    if (engine::GameObject* site = ConstructionSiteGameObject.Get()) {
        constructionSiteManager = site->GetComponent<IConstructionSiteManager>();
        constructionSite = dynamic_cast<ConstructionSiteManager*>(constructionSiteManager);
    }
    if (constructionSiteManager == nullptr)
        logManager.LogWarning(std::string(TAG), "No construction site: nothing is built in this level");
    try {
        scoringSystemHelper = &LevelsScoringSystemHelper::Instance();
    } catch (const LoadException& exception) {
        // Without the scoring table no step can be scored: the level does not start.
        engine::Log::Error(AbstractLevelScene::TAG, exception.what());
        // Returning here leaves the music player and the end sounds unset, which is why OnStart
        // tests for a pending destruction before it does anything else.
        AbandonSetUp();
        return;
    }
    audioManager = gameObject().GetComponent<DoubleSourceAudioManager>();
    // Each end sound is loaded only when none is set yet, so one assigned beforehand wins over the
    // default.
    if (!WonLevelCheer)
        WonLevelCheer = SoundFxData::LoadCopy(WON_LEVEL_CHEER);
    if (!LostLevelBoo)
        LostLevelBoo = SoundFxData::LoadCopy(LOST_LEVEL_BOO);
    if (!LostLevelViolin)
        LostLevelViolin = SoundFxData::LoadCopy(LOST_LEVEL_VIOLIN);
}

void LevelManager::OnStart() {
    // Set-up may have been given up in OnCreate, and the base start may give it up too, hence the
    // same test again after it. Nothing below may record or report a level that is going away.
    if (gameObject().IsDestroyPending())
        return;
    // A level opened straight from the command line has no home screen to set the progression up.
    if (progression->GetGameStatus() == nullptr)
        progression->Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
    AbstractPlayableManager::OnStart();
    if (gameObject().IsDestroyPending())
        return;
    // Recorded only after the base start has gone through, so a level that could not be set up
    // does not count as started.
    if (levelData != nullptr)
        progression->SaveLevelStarted(*levelData);
    sessionManager = &SessionManagerProvider::Instance().GetSessionManager();
    if (InGameControlsManager* controls = GetControlsManager())
        controls->InitTrainingManager(touchLatency);
    // The reader captures this component directly, so OnDestroy has to detach it.
    ScriptedMusicClock::Attach(
        this, ScriptedMusicClock::CLOCK_NAME,
        // -1 until the music is seen playing, when its clock restarts from 0.
        [this]() -> double { return isWaitingForMusicStart ? -1.0 : GetAudioElapsedTime(); });
    if (InGameControlsManager* controls = GetControlsManager()) {
        // The reader holds a handle, not a pointer, because the training manager is reached
        // through the controls and may be gone before this component is; an empty handle then
        // reads as -1.
        engine::Handle<TrainingManager> training(controls->trainingManager());
        ScriptedMusicClock::Attach(this, ScriptedMusicClock::TRAINING_CLOCK_NAME, [training]() -> double {
            TrainingManager* manager = training.Get();
            // Only while the warm-up runs: its metronome goes on ticking after the training ends.
            if (manager == nullptr || !manager->isActiveAndEnabled() ||
                manager->GetMetronomeRhythmHandler().BeatDuration <= 0.0f)
                return -1.0;
            return manager->GetMetronomeRhythmHandler().GetRhythmElapsedTime();
        });
    }
}

void LevelManager::OnDestroy() {
    // Detached before the base is torn down, because the attached readers call back into this
    // component.
    ScriptedMusicClock::Detach(this);
    AbstractPlayableManager::OnDestroy();
}

// Null when there are no controls or they are another implementation of the interface. Callers
// test the result, and those that wait for an answer from the controls supply it themselves.
InGameControlsManager* LevelManager::GetControlsManager() const {
    return dynamic_cast<InGameControlsManager*>(controlsManager);
}

DoubleSourceAudioManager* LevelManager::GetDoubleSourceAudioManager() const {
    return dynamic_cast<DoubleSourceAudioManager*>(audioManager);
}

void LevelManager::InitSpecificComponents() {
    // The holder is switched on only later, by CelebrateWonLevel. Listening is set up here so that
    // the end of the celebration can come back and open the recap.
    if (engine::GameObject* holder = LevelCelebrationManagerGameObject.Get())
        levelCelebrationManager = holder->GetComponentInChildren<LevelCelebrationManager>(true);
    if (LevelCelebrationManager* celebration = levelCelebrationManager.Get())
        celebration->SetListener(this);
}

// ---- the base's operations --------------------------------------------------------------------

PlayableConfig LevelManager::LoadPlayableConfig() {
    // With no chosen level, a null name and Difficulty::None are passed on and AbstractLevelScene
    // settles what to load.
    const std::string* name = levelData != nullptr ? &levelData->LevelName : nullptr;
    return AbstractLevelScene::LoadPlayableConfig(name, levelData != nullptr ? levelData->Difficulty
                                                                             : Difficulty::None);
}

void LevelManager::ConfigureAudio() {
    DoubleSourceAudioManager* player = GetDoubleSourceAudioManager();
    const LevelDescription* description = AsLevelDescription(playableConfig);
    if (player == nullptr || description == nullptr) {
        logManager.LogError(std::string(TAG), "No music player or level description: the level has no music");
        return;
    }
    player->Init(LEVELS_FOLDER + description->LevelAudioTrack.Filename, this, false);
    // This is the same length GetGameDuration returns for a level with a fixed end, so the player
    // and the level agree on when the track is over.
    player->SetLevelLength(description->LevelAudioTrack.Length);
}

void LevelManager::StartPlayingAudio() {
    if (audioManager != nullptr)
        audioManager->ConfigureForPlayingMusic(playableConfig.PlayableDescription->PlayIndefinitely);
    StartPlayingAudioAfterDelay();
}

// Builds the music clock's users in order: the rhythm handler first, since the tracker is given a
// raw pointer to it, then the tracker, then the music itself. This component owns the handler, so
// replacing it without configuring the tracker again would leave the tracker with a dead pointer.
// The loading routine runs on the audio manager, not on this component.
void LevelManager::StartPlayingAudioAfterDelay() {
    const RhythmConfig& rhythm = playableConfig.PlayableDescription->RhythmConfig;
    const float beat = RhythmUtils::GetBeatDuration(static_cast<float>(rhythm.BeatsPerMinute));
    rhythmHandler = std::make_unique<MusicRhythmHandler>(audioManager, beat);
    if (rhythmicPerformanceTracker != nullptr)
        rhythmicPerformanceTracker->Configure(beat, touchLatency, isWorkerEmpAvailable, rhythmHandler.get(),
                                              this);
    if (audioManager != nullptr)
        audioManager->StartRoutine(audioManager->LoadPrepareAndStartMusic(false));
    if (sessionManager != nullptr)
        sessionManager->StartLevel();
}

float LevelManager::GetAudioElapsedTime() {
    return audioManager != nullptr ? audioManager->GetElapsedTime()
                                   : static_cast<float>(AudioManager::NO_MUSIC);
}

// Zero means that no fixed duration is known, either because the level plays on indefinitely or
// because its configuration is not a level description.
int LevelManager::GetGameDuration() {
    const LevelDescription* description = AsLevelDescription(playableConfig);
    if (description == nullptr || description->PlayIndefinitely)
        return 0;
    return description->LevelAudioTrack.Length;
}

// The rhythm handler exists only once StartPlayingAudioAfterDelay has run, so taps made before
// that, during the training for instance, are not judged here.
void LevelManager::OnTapRecorded() {
    if (rhythmicPerformanceTracker != nullptr && rhythmHandler)
        rhythmicPerformanceTracker->HandleTap();
}

// With NumberOfSteps at 8, step numbers 0 to 7 answer true and 8 answers false.
bool LevelManager::KeepPlayingSteps(int stepNumber) {
    return stepNumber < playableConfig.PlayableDescription->RhythmConfig.NumberOfSteps;
}

void LevelManager::ReloadScene() {
    levelSceneLoader.LoadLevelAsync();
}

void LevelManager::OnNextRequested() {
    CloseDoorAndLoadScene(SceneLoader::SCENE_MAP);
}

// ---- scenario, training hand-over, session reports --------------------------------------------

void LevelManager::StartScenario() {
    AbstractPlayableManager::StartScenario();
    if (mainCamera != nullptr) {
        mainCamera->StopBreathingAnimation();
        mainCamera->HandleZoomTransition();
    }
    // Set before StartTraining is called, because the training may end at once and
    // OnTrainingFinished turns away a call made in any state other than training or a pause taken
    // during it.
    currentState = State::TRAINING;
    // The session hears of the level before the training, which may end at once and start the level.
    const LevelDescription* description = AsLevelDescription(playableConfig);
    if (sessionManager != nullptr && levelData != nullptr)
        sessionManager->LaunchLevel(
            *levelData, static_cast<float>(playableConfig.PlayableDescription->RhythmConfig.BeatsPerMinute),
            description != nullptr ? static_cast<float>(description->LevelAudioTrack.Length) : 0.0f);
    if (InGameControlsManager* controls = GetControlsManager())
        controls->StartTraining();
    else // Without the training nothing would ever start the music.
        OnTrainingFinished();
}

// The training can also end while the game is paused. stateBeforePause tells that case from a
// pause taken during play, which is turned away.
void LevelManager::OnTrainingFinished() {
    // Only the first end of the training starts play.
    if (currentState != State::TRAINING &&
        !(currentState == State::PAUSED && stateBeforePause == State::TRAINING))
        return;
    StartPlaying();
    // The steps start with the music (OnMusicStarted): until the track has loaded and played its
    // first samples the music clock reads -1 or restarts, which would shift every step's window by
    // however long the load took.
    isWaitingForMusicStart = true;
    if (constructionSiteManager != nullptr) {
        constructionSiteManager->ShowScaffoldingAndWorkers();
        constructionSiteManager->StartConstruction();
    }
}

// Starts the step evaluation at the first report of music after the training. The flag is cleared
// before the routine starts, so a repeated report cannot start a second evaluation beside the
// first. Clearing it also lets the scripted clock give the music's time instead of -1.
void LevelManager::OnMusicStarted() {
    AbstractPlayableManager::OnMusicStarted();
    if (!isWaitingForMusicStart)
        return;
    isWaitingForMusicStart = false;
    // The beats align once on the music clock: align them on the clock that now runs.
    if (rhythmicPerformanceTracker != nullptr) {
        // Stopped first so that notifications aligned on an earlier clock reading do not run
        // beside the new ones.
        rhythmicPerformanceTracker->StopBeatNotifications();
        rhythmicPerformanceTracker->NotifyBeatSynchronizations();
    }
    StartRoutine(StartEvaluatingStepsPerformances());
}

// Takes back a click that was scheduled but not yet due. pendingOffbeatClick keeps its value, a
// time in the music, so that OnResumedLevel can schedule the same click again.
void LevelManager::OnPausedLevel() {
    // The audio clock runs on through the pause: a click handed to the mixer would sound in it.
    if (audioManager != nullptr && pendingOffbeatClick >= 0.0)
        audioManager->CancelMetronomeBeat(audioManager->DspTimeOfMusicTime(pendingOffbeatClick));
    AbstractPlayableManager::OnPausedLevel();
    if (sessionManager != nullptr)
        sessionManager->PauseLevel();
}

// The base resumes first: the click's audio time has to be worked out from the grid as it stands
// after the pause.
void LevelManager::OnResumedLevel() {
    AbstractPlayableManager::OnResumedLevel();
    // The music's grid moved with the pause; the held click goes back on it.
    if (audioManager != nullptr && pendingOffbeatClick >= 0.0)
        audioManager->PlayMetronomeBeatAt(audioManager->DspTimeOfMusicTime(pendingOffbeatClick));
    if (sessionManager != nullptr)
        sessionManager->ResumeLevel();
}

void LevelManager::OnQuitRequested() {
    AbstractPlayableManager::OnQuitRequested();
    if (sessionManager != nullptr)
        sessionManager->QuitLevel(GetLastBuiltFloorNumber(NO_FLOOR_BUILT));
}

// The session hears a restart as a quit, with the last floor built so far, just as in
// OnQuitRequested.
void LevelManager::OnRestartLevel() {
    AbstractPlayableManager::OnRestartLevel();
    if (sessionManager != nullptr)
        sessionManager->QuitLevel(GetLastBuiltFloorNumber(NO_FLOOR_BUILT));
}

void LevelManager::OnLastFloorBuilt() {
    if (sessionManager != nullptr)
        sessionManager->CompleteConstruction(GetAudioElapsedTime());
}

// Reports the result to the session after the base has stopped the level. Won or lost is read from
// currentState, so the state must be final by then. The reward is the highest one the score earns
// on the progression's list, and stays NONE when the progression has no list for this level and
// difficulty.
void LevelManager::StopLevel(bool moveCameraDown) {
    AbstractPlayableManager::StopLevel(moveCameraDown);
    if (sessionManager == nullptr || levelData == nullptr)
        return;
    LevelRewardType highest = LevelRewardType::NONE;
    if (std::optional<std::vector<LevelReward>> rewards =
            progression->GetLevelRewards(levelData->LevelNumber, levelData->Difficulty))
        highest = levelRewardsHelper->GetHighestWonReward(levelScoreManager->GetLevelScore().Score, *rewards);
    sessionManager->CompleteLevel(*levelData, currentState == State::DONE_WON, highest,
                                  GetLastBuiltFloorNumber(0));
}

void LevelManager::StopLevelItems(bool moveCameraDown) {
    AbstractPlayableManager::StopLevelItems(moveCameraDown);
    if (InGameControlsManager* controls = GetControlsManager())
        controls->StopTraining();
}

// The caller chooses the answer for a tower without a floor: quitting and restarting pass
// NO_FLOOR_BUILT, while a finished level passes 0.
int LevelManager::GetLastBuiltFloorNumber(int whenNone) const {
    const Floor* floor = constructionSite != nullptr ? constructionSite->GetLastFloorBuilt() : nullptr;
    return floor != nullptr ? floor->GetNumber() : whenNone;
}

// ---- overheat and the off-beat metronome ------------------------------------------------------

void LevelManager::OnOverheatShouldIncrease(int points) {
    if (InGameControlsManager* controls = GetControlsManager())
        controls->IncreaseOverheat(points);
}

void LevelManager::OnOverheatShouldDecrease(int points) {
    if (InGameControlsManager* controls = GetControlsManager())
        controls->DecreaseOverheat(points);
}

void LevelManager::OnMaximumOverheatReached() {
    AbstractPlayableManager::OnMaximumOverheatReached();
}

// Seconds from musicTime to the next moment halfway between two beats. With a beat of 0.5 at time
// 1.1, the next beat is 0.4 away, more than half a beat, so the answer is 0.15 and the click falls
// at 1.25. At 1.3 the next beat is 0.2 away, that beat's half has passed, and the answer is 0.45,
// for a click at 1.75. Exactly on a half beat, the answer is a whole beat, not 0.
float LevelManager::OffbeatClickDelay(float musicTime, float beat) {
    // The true time to the next beat; the rhythm handler's GetNextBeatDelay answers a whole beat past
    // the first tenth of a second, which would put the clicks on the beats.
    const float d = beat - MathsUtils::PositiveModulo(musicTime, beat);
    return beat / 2.0f < d ? d - beat / 2.0f : d + beat / 2.0f;
}

// Only OFFBEAT is handled here; every other effect goes to the base. It needs two routines, one
// that clicks on each half beat and one that ends the clicking after the duration. They work
// together through keepPlayingOffbeatBaguette and pendingOffbeatClick.
void LevelManager::OnSoundEffectRequested(SoundEffect soundEffect, float duration) {
    if (soundEffect != SoundEffect::OFFBEAT) {
        AbstractPlayableManager::OnSoundEffectRequested(soundEffect, duration);
        return;
    }
    if (audioManager == nullptr)
        return;
    audioManager->ConfigureForBaguetteMetronome();
    const float beat = RhythmUtils::GetBeatDuration(
        static_cast<float>(playableConfig.PlayableDescription->RhythmConfig.BeatsPerMinute));
    StartRoutine(PlayMetronomeAfterDelay(OffbeatClickDelay(GetAudioElapsedTime(), beat), beat));
    StartRoutine(StopPlayingOffbeatBaguette(duration));
}

// Clicks once per beat until the flag falls. Each click is followed on two clocks: clickAt, on the
// frame clock, decides when to wake up, and clickMusic, on the music's clock, decides when the
// click sounds. Both advance by one beat per turn and so stay in step. The click is handed over
// early so that its moment does not depend on when a frame happens to run.
engine::Routine LevelManager::PlayMetronomeAfterDelay(float delay, float beatDuration) {
    keepPlayingOffbeatBaguette = true;
    const double beat = beatDuration;
    // The click's moment on the frame clock, and on the music's grid of half beats, snapped so that
    // float rounding of the clock never moves a click off its sample.
    double clickAt = engine::Time::timeAsDouble() + std::max(0.0f, delay);
    // For a beat of 0.5, a time of 1.1 and a delay of 0.15, the quotient is 2.5. Taking off 0.5,
    // rounding to 2 and adding 0.5 back gives 2.5 beats, which is 1.25 seconds. A slightly inexact
    // 1.2499 lands on the same value. A beat of zero is kept out of the division.
    double clickMusic =
        beat > 0.0 ? (std::round((GetAudioElapsedTime() + delay) / beat - 0.5) + 0.5) * beat : 0.0;
    // Never more than half a beat ahead, so that with short beats one click is not scheduled
    // before the previous one is over.
    const float lead = std::min(AudioManager::CLICK_SCHEDULE_LEAD, beatDuration / 2.0f);
    for (;;) {
        const auto untilLead = static_cast<float>(clickAt - lead - engine::Time::timeAsDouble());
        if (untilLead > 0.0f)
            co_await engine::WaitForSeconds(untilLead);
        // The flag is read again after each wait, since StopPlayingOffbeatBaguette may have
        // cleared it in the meantime. Here that prevents a new click from being scheduled; after
        // the second wait it ends the loop.
        if (!keepPlayingOffbeatBaguette)
            co_return;
        if (audioManager != nullptr) {
            audioManager->PlayMetronomeBeatAt(audioManager->DspTimeOfMusicTime(clickMusic));
            // From here until the click's moment, a pause or the end of the effect can still find
            // this click and cancel it. Outside that span the value is -1, meaning that nothing is
            // scheduled.
            pendingOffbeatClick = clickMusic;
        }
        co_await engine::WaitForSeconds(static_cast<float>(clickAt - engine::Time::timeAsDouble()));
        pendingOffbeatClick = -1.0;
        if (!keepPlayingOffbeatBaguette)
            co_return;
        clickAt += beat;
        clickMusic += beat;
    }
}

// Clearing the flag alone would not be enough: a click already handed to the audio manager would
// still sound, so it is cancelled by the same music time it was scheduled with.
engine::Routine LevelManager::StopPlayingOffbeatBaguette(float delay) {
    co_await engine::WaitForSeconds(delay);
    keepPlayingOffbeatBaguette = false;
    // The click whose moment has not come plays no more.
    if (audioManager != nullptr && pendingOffbeatClick >= 0.0)
        audioManager->CancelMetronomeBeat(audioManager->DspTimeOfMusicTime(pendingOffbeatClick));
    pendingOffbeatClick = -1.0;
}

// ---- the end of the level ---------------------------------------------------------------------

bool LevelManager::IsResearchTraining() const {
    // While this is true, SaveEndedLevel awards no medals and CelebrateWonLevel goes to the recap
    // without a celebration. Without a chosen level it is false.
    return BuildConfig::IsVeltraneVersion() && levelData != nullptr &&
           levelData->Difficulty == Difficulty::Training;
}

// Saves the score for won and lost levels alike. The medal list stays empty when the configuration
// has no rewards or the level is a research training, but the result is still saved. currentState
// must already be final, as it decides whether the level counts as won.
void LevelManager::SaveEndedLevel() {
    if (levelData == nullptr) {
        logManager.LogError(std::string(TAG), "No chosen level: the result is not saved");
        return;
    }
    const int score = levelScoreManager->GetLevelScore().Score;
    std::vector<LevelRewardType> medals;
    if (playableConfig.GamePlayConfig && playableConfig.GamePlayConfig->LevelRewards && !IsResearchTraining())
        medals = levelRewardsHelper->GetWonRewards(score, *playableConfig.GamePlayConfig->LevelRewards);
    progression->SaveLevel(*levelData, currentState == State::DONE_WON, score, medals);
}

void LevelManager::PlayEndSound(const std::shared_ptr<SoundFxData>& sound) {
    if (sound && sound->Clip)
        sound->Play();
}

void LevelManager::ShowLostLevel() {
    AbstractPlayableManager::ShowLostLevel();
    if (InGameControlsManager* controls = GetControlsManager())
        controls->ShowLostLevel();
    else // Nothing would call OnReadyToShowScore.
        OnReadyToShowScore();
    PlayEndSound(LostLevelBoo);
    PlayEndSound(LostLevelViolin);
}

// The cheer starts at once, while the rest waits for the camera to finish zooming out, or runs
// immediately without a camera. The celebration gets its rewards and score before
// ShowCelebrateWonLevel, because the later ShowVictory only starts what has been prepared here.
void LevelManager::CelebrateWonLevel(bool moveCameraDown) {
    PlayEndSound(WonLevelCheer);
    auto afterUnzoom = [this, moveCameraDown] {
        if (IsResearchTraining()) {
            CloseDoorAndGoToScoreScreen();
            return;
        }
        LevelCelebrationManager* celebration = levelCelebrationManager.Get();
        if (celebration != nullptr) {
            if (engine::GameObject* holder = LevelCelebrationManagerGameObject.Get())
                holder->SetActive(true);
            // Stands in for a configuration without rewards, so the celebration is still prepared,
            // with an empty list.
            static const std::vector<LevelReward> none;
            const auto& rewards = playableConfig.GamePlayConfig && playableConfig.GamePlayConfig->LevelRewards
                                      ? *playableConfig.GamePlayConfig->LevelRewards
                                      : none;
            celebration->PrepareForLevelReview(rewards, levelScoreManager->GetLevelScore().Score);
        }
        ShowCelebrateWonLevel(moveCameraDown);
    };
    if (mainCamera != nullptr)
        mainCamera->Unzoom(afterUnzoom);
    else
        afterUnzoom();
}

void LevelManager::ShowVictory() {
    StartRoutine(HandleGamesPlatformRequestAndShowVictory());
}

// The victory waits until the games-platform question and any login are over. If the celebration
// is missing or its holder is not active, OnInaugurationDone is called directly, as nothing else
// would then lead to the recap.
engine::Routine LevelManager::HandleGamesPlatformRequestAndShowVictory() {
    co_await CheckGamesPlatformAndPostScoreToLeaderboard();
    engine::GameObject* holder = LevelCelebrationManagerGameObject.Get();
    LevelCelebrationManager* celebration = levelCelebrationManager.Get();
    if (celebration != nullptr && holder != nullptr && holder->activeInHierarchy())
        celebration->ShowWonLevel(); // its end opens the recap
    else
        OnInaugurationDone();
}

// Ends at once where the platform is not allowed. The question is put only if it has not been
// asked before; the wait then lasts while the dialog is open or a login is running, and if no
// dialog could be shown both flags are false and it passes straight through.
engine::Routine LevelManager::CheckGamesPlatformAndPostScoreToLeaderboard() {
    const int score = levelScoreManager->GetLevelScore().Score;
    if (gamesPlatformManager == nullptr || !gamesPlatformManager->IsGamesPlatformAllowed())
        co_return;
    if (!gamesPlatformManager->HasAskedForGamesPlatform()) {
        ShowPermissionRequestDialog();
        co_await engine::WaitWhile(
            [this] { return isShowingGamesPlatformPermissionDialog || isWaitingForAuthentication; });
    }
    PostScoreToLeaderboard(levelData != nullptr ? levelData->LevelNumber : 0, progression->IsHardMode(),
                           score);
}

void LevelManager::PostScoreToLeaderboard(int levelNumber, bool isHardMode, int score) {
    // Tested only now, after the question, since the player's answer and the login may have
    // changed it.
    if (gamesPlatformManager == nullptr || !gamesPlatformManager->IsGamesPlatformAvailable())
        return;
    LeaderboardManagerProvider::Instance().GetLeaderboardManager().ReportLevelScore(levelNumber, isHardMode,
                                                                                    score);
}

void LevelManager::ShowPermissionRequestDialog() {
    engine::GameObject* dialog = GamesPlatformPermissionDialogGameObject.Get();
    // Without a dialog the player is not asked: nothing is recorded, and the victory does not wait.
    if (dialog == nullptr)
        return;
    isShowingGamesPlatformPermissionDialog = true;
    // Recorded as soon as the question is shown, not when it is answered, so leaving the level
    // with the dialog open still counts as having been asked.
    gamesPlatformManager->SaveHasAskedForGamesPlatform(true);
    dialog->SetActive(true);
    if (AnimatedButton* yes = GamesPlatformYesButton.Get())
        yes->Show();
    if (AnimatedButton* no = GamesPlatformNoButton.Get())
        no->Show();
}

// The dialog's flag falls and the login's flag rises within the same call, so the routine waiting
// on both never finds a gap between them and holds the victory until the login is settled.
void LevelManager::OnGamesPlatformPermissionGranted() {
    if (engine::GameObject* dialog = GamesPlatformPermissionDialogGameObject.Get())
        dialog->SetActive(false);
    isShowingGamesPlatformPermissionDialog = false;
    LaunchGamesPlatformLogIn();
}

void LevelManager::OnGamesPlatformPermissionRefused() {
    if (engine::GameObject* dialog = GamesPlatformPermissionDialogGameObject.Get())
        dialog->SetActive(false);
    isShowingGamesPlatformPermissionDialog = false;
}

// Starts a numbered login attempt. The number and the waiting flag are set before LogIn is called,
// so even an immediate answer is accepted. Raising the number makes earlier attempts stale: if
// attempt 2 starts while 1 is pending, both the time limit and the answer of 1 are ignored.
void LevelManager::LaunchGamesPlatformLogIn() {
    const uint64_t attempt = ++loginAttempt;
    isWaitingForAuthentication = true;
    if (engine::GameObject* overlay = LoadingOverlayGameObject.Get())
        overlay->SetActive(true);
    StartRoutine(LimitLogInTime(attempt));
    // The answer may come after the level has gone, so the callback holds a handle and does
    // nothing once it is empty.
    engine::Handle<LevelManager> self(this);
    gamesPlatformManager->LogIn(this, [self, attempt](bool success) {
        if (LevelManager* manager = self.Get())
            manager->OnLogInAnswered(attempt, success);
    });
}

// Turns silence into a failed login so the victory cannot wait forever. The wait is in real time,
// independent of the game's time scale.
engine::Routine LevelManager::LimitLogInTime(uint64_t attempt) {
    co_await engine::WaitForSecondsRealtime(static_cast<float>(LOGIN_TIME_LIMIT));
    if (attempt == loginAttempt && isWaitingForAuthentication) {
        logManager.LogWarning(std::string(TAG), "The games-platform login did not answer in time");
        OnLogInAnswered(attempt, false);
    }
}

void LevelManager::OnLogInAnswered(uint64_t attempt, bool success) {
    // Only the first answer of the current attempt counts; a late or repeated one changes nothing.
    if (attempt != loginAttempt || !isWaitingForAuthentication) {
        logManager.LogInfo(std::string(TAG), "Ignored a late games-platform login answer");
        return;
    }
    // A failure saves nothing. Either way the overlay goes and the waiting flag falls, which
    // releases the routine holding the victory.
    if (success)
        gamesPlatformManager->SaveGamesPlatformEnabled(true);
    if (engine::GameObject* overlay = LoadingOverlayGameObject.Get())
        overlay->SetActive(false);
    isWaitingForAuthentication = false;
}

// Coming back to the game during a login starts a new attempt with a fresh time limit, and the
// earlier one no longer counts.
void LevelManager::OnApplicationRetrievedFocus() {
    AbstractPlayableManager::OnApplicationRetrievedFocus();
    if (isWaitingForAuthentication)
        LaunchGamesPlatformLogIn();
}

void LevelManager::OnInaugurationDone() {
    CloseDoorAndGoToScoreScreen();
}

void LevelManager::OnReadyToShowScore() {
    CloseDoorAndGoToScoreScreen();
}

// Several paths lead here: the celebration's end, the lost-level display and the research
// training. The flag lets only the first close the door and show the recap.
void LevelManager::CloseDoorAndGoToScoreScreen() {
    if (hasGoneToScoreScreen)
        return;
    hasGoneToScoreScreen = true;
    const bool showMedals = !BuildConfig::IsVeltraneVersion() ||
                            (levelData != nullptr && levelData->Difficulty > Difficulty::Training);
    const bool won = currentState == State::DONE_WON;
    const bool hardMode = progression->IsHardMode();
    // The result and the modes are captured by value before the door starts closing, so the recap
    // shows them as they stood at the level's end.
    CloseDoor([this, won, showMedals, hardMode] {
        if (InGameControlsManager* controls = GetControlsManager())
            controls->ShowScoreRecap(won, showMedals, hardMode);
        else // Without the controls there is no recap: leave as its leave button would.
            OnQuitRequested();
    });
}

void LevelManager::OnBackPressed() {
    // Only in these states are the routines stopped, so that a victory still in progress does not
    // go on behind the exit. During a login they are left alone: stopping them would also stop
    // LimitLogInTime, and with it the guarantee that the wait ends.
    const bool leadsOut =
        currentState == State::READY || currentState == State::DONE_WON || currentState == State::DONE_LOST;
    if (!isWaitingForAuthentication && leadsOut)
        StopAllRoutines();
    engine::GameObject* holder = LevelCelebrationManagerGameObject.Get();
    if (LevelCelebrationManager* celebration = levelCelebrationManager.Get();
        celebration != nullptr && holder != nullptr && holder->activeInHierarchy())
        celebration->StopCelebration();
    AbstractPlayableManager::OnBackPressed();
}

} // namespace game
