#pragma once
// Controller of the level scene ("LevelScene"): the session core for a campaign level. It loads the
// chosen level's files, prepares the two-source music player, hands the training over to play,
// reports the level's life to the session, runs the off-beat metronome a saboteur asks for, saves
// the result into the campaign progression, and runs the end: the camera ride, the games-platform
// prompt and post, the won-level celebration, and the door to the recap (or the lost-level filter,
// then the recap).
//
// Sections: scene fields; creation and start; the operations the base asks for; session reports;
// the off-beat metronome; the end of the level and the games platform; routines.
//
// Scene set-up (LevelScenes builds it): on the controller's own object a DoubleSourceAudioManager
// and an InGameRhythmicPerformanceTracker; the base's ConstructionSiteGameObject (with a
// ConstructionSiteManager), ControlsManagerGameObject (with an InGameControlsManager),
// BackgroundGameObject and mainCameraGameObject. Every one of them may be missing: the level then
// plays without that piece and says so in the log.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "level/AbstractPlayableManager.h"
#include "level/celebration/ILevelCelebrationManagerListener.h"
#include "level/controls/IInGameControlsListener.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace game {

class AbstractGamesPlatformManager;
class AnimatedButton;
class ConstructionSiteManager;
class DoubleSourceAudioManager;
class ISessionManager;
class InGameControlsManager;
class LevelCelebrationManager;
class LevelRewardsHelper;
class MainCamera;
class LevelsProgressionManager;
class SoundFxData;

class LevelManager : public AbstractPlayableManager,
                     public IInGameControlsListener,
                     public ILevelCelebrationManagerListener {
public:
    static constexpr std::string_view TAG = "LevelManager";
    /// Real-time seconds a games-platform login may take before it counts as failed.
    static constexpr double LOGIN_TIME_LIMIT = 15.0;
    /// What a restart or a leave reports to the session when no floor stands, so that the research
    /// log's floor count (the number plus one) reads 0 then.
    static constexpr int NO_FLOOR_BUILT = -1;
    static constexpr const char* WON_LEVEL_CHEER = "FX/Scripted/WonLevelCheer";
    static constexpr const char* LOST_LEVEL_BOO = "FX/Scripted/LostLevelBoo";
    static constexpr const char* LOST_LEVEL_VIOLIN = "FX/Scripted/LostLevelViolin";

    LevelManager();
    ~LevelManager() override;

    // Set in the scene.
    engine::Handle<engine::GameObject> LoadingOverlayGameObject;
    engine::Handle<engine::GameObject> GamesPlatformPermissionDialogGameObject;
    engine::Handle<AnimatedButton> GamesPlatformYesButton;
    engine::Handle<AnimatedButton> GamesPlatformNoButton;
    /// The won-level celebration's holder (with a LevelCelebrationManager); without it a won level
    /// goes from the camera ride to the recap.
    engine::Handle<engine::GameObject> LevelCelebrationManagerGameObject;
    /// The end sounds; loaded from WON_LEVEL_CHEER, LOST_LEVEL_BOO and LOST_LEVEL_VIOLIN when the scene
    /// gives none.
    std::shared_ptr<SoundFxData> WonLevelCheer;
    std::shared_ptr<SoundFxData> LostLevelBoo;
    std::shared_ptr<SoundFxData> LostLevelViolin;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationRetrievedFocus() override;
    void OnBackPressed() override;

    // The controls' calls reach the base through either listener interface.
    void OnReadyToStartScenario() override { AbstractPlayableManager::OnReadyToStartScenario(); }
    void OnTimeIsUp() override { AbstractPlayableManager::OnTimeIsUp(); }
    void OnSwipeStarted(engine::Vec2 currentPosition) override {
        AbstractPlayableManager::OnSwipeStarted(currentPosition);
    }
    void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& extendedTouchedPositions,
                                  engine::Vec2 normalizedDirection) override {
        AbstractPlayableManager::OnPreciseSwipeInProgress(extendedTouchedPositions, normalizedDirection);
    }

    // Base operations the level extends.
    void OnQuitRequested() override;
    void OnPausedLevel() override;
    void OnResumedLevel() override;
    void OnRestartLevel() override;
    void OnTapRecorded() override;
    void OnOverheatShouldDecrease(int points) override;
    void OnOverheatShouldIncrease(int points) override;
    void OnSoundEffectRequested(SoundEffect soundEffect, float duration) override;
    void StartScenario() override;
    void ShowLostLevel() override;
    void StopLevel(bool moveCameraDown) override;
    void StopLevelItems(bool moveCameraDown) override;
    void OnLastFloorBuilt() override;
    void OnMaximumOverheatReached() override;

    // The base's abstract operations.
    void CelebrateWonLevel(bool moveCameraDown) override;
    void InitSpecificComponents() override;
    PlayableConfig LoadPlayableConfig() override;
    void ConfigureAudio() override;
    void StartPlayingAudio() override;
    float GetAudioElapsedTime() override;
    int GetGameDuration() override;
    void OnDoorOpened() override {}
    void ShowVictory() override;
    void SaveEndedLevel() override;
    void ReloadScene() override;
    void OnNextRequested() override;
    bool KeepPlayingSteps(int stepNumber) override;

    /// The celebration is over.
    void OnInaugurationDone() override;
    /// The music was first seen playing: its clock has just restarted from 0.
    void OnMusicStarted() override;
    // IInGameControlsListener.
    void OnTrainingFinished() override;
    void OnReadyToShowScore() override;

    /// The controls as the level's, or null.
    InGameControlsManager* GetControlsManager() const;
    void StartPlayingAudioAfterDelay();
    void PostScoreToLeaderboard(int levelNumber, bool isHardMode, int score);
    void ShowPermissionRequestDialog();
    void OnGamesPlatformPermissionGranted();
    void OnGamesPlatformPermissionRefused();
    void LaunchGamesPlatformLogIn();
    void CloseDoorAndGoToScoreScreen();

    /// The delay before the first off-beat click for a request made now: the clicks fall halfway
    /// between beats. beat: seconds of a beat; musicTime: the music clock.
    static float OffbeatClickDelay(float musicTime, float beat);

    bool IsKeepPlayingOffbeatBaguette() const { return keepPlayingOffbeatBaguette; }
    bool IsShowingGamesPlatformPermissionDialog() const { return isShowingGamesPlatformPermissionDialog; }
    bool IsWaitingForAuthentication() const { return isWaitingForAuthentication; }
    /// The door to the recap has been asked for (once per level end).
    bool HasGoneToScoreScreen() const { return hasGoneToScoreScreen; }
    DoubleSourceAudioManager* GetDoubleSourceAudioManager() const;

protected:
    /// The clicks go to the mixer a little ahead, each on the music's sample halfway between two
    /// beats; whether to play on is still decided at each click's moment on the frame clock.
    engine::Routine PlayMetronomeAfterDelay(float delay, float beatDuration);
    engine::Routine StopPlayingOffbeatBaguette(float delay);
    engine::Routine HandleGamesPlatformRequestAndShowVictory();
    engine::Routine CheckGamesPlatformAndPostScoreToLeaderboard();
    /// The login attempt's time limit: past it, the attempt counts as a failed login.
    engine::Routine LimitLogInTime(uint64_t attempt);
    void OnLogInAnswered(uint64_t attempt, bool success);
    /// The number of the last floor the site built (the first is 0), `whenNone` when none is built.
    int GetLastBuiltFloorNumber(int whenNone) const;
    bool IsResearchTraining() const;
    void PlayEndSound(const std::shared_ptr<SoundFxData>& sound);

    ISessionManager* sessionManager = nullptr;
    LevelRewardsHelper* levelRewardsHelper = nullptr;
    AbstractGamesPlatformManager* gamesPlatformManager = nullptr;
    LevelsProgressionManager* progression = nullptr;
    ConstructionSiteManager* constructionSite = nullptr;
    engine::Handle<LevelCelebrationManager> levelCelebrationManager;
    /// The music time of the off-beat click handed to the mixer and not sounded yet, -1 for none:
    /// a stop takes it back, a pause holds it until the resume.
    double pendingOffbeatClick = -1.0;
    bool keepPlayingOffbeatBaguette = false;
    bool isShowingGamesPlatformPermissionDialog = false;
    bool isWaitingForAuthentication = false;
    bool hasGoneToScoreScreen = false;
    /// Play has started; the steps wait for the music's clock.
    bool isWaitingForMusicStart = false;
    uint64_t loginAttempt = 0;
};

} // namespace game
