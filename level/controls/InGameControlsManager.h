#pragma once
// The level's controls: the shared controls plus the metronome training that opens the level, the
// overheat counter of endless levels, the lost-level filter and the end-of-level recap sliding in
// from below the screen. Its listener is the level controller (an IInGameControlsListener).
//
// Scene set-up: as AbstractControlsManager, plus LostLevelFilterGameObject (an Image, hidden),
// ScoreRecapGameObject (a "ScoreRecap" instance placed below the screen), TrainingManagerGameObject
// (with a TrainingManager) and lostLevelFilterAssetReference (the filter's sprite).

#include "engine/assets/AssetReference.h"
#include "engine/tween/Ease.h"
#include "level/controls/AbstractControlsManager.h"
#include "level/progression/IEndOfLevelViewListener.h"
#include "level/progression/ScoreRecapView.h"
#include "rhythm/training/ITrainingManagerListener.h"
#include "rhythm/training/TrainingManager.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class IInGameControlsListener;
class OverheatScoreHelper;
class ScoreRecapView;
class TrainingManager;

class InGameControlsManager : public AbstractControlsManager,
                              public ITrainingManagerListener,
                              public IEndOfLevelViewListener {
public:
    static constexpr const char* TAG = "InGameControlsManager";
    static constexpr float LOST_LEVEL_FILTER_ALPHA = 0.5f;
    static constexpr float LOST_LEVEL_FILTER_FADE_DURATION = 1.0f;
    /// Game-time seconds between the filter in place and the listener's OnReadyToShowScore.
    static constexpr float LOST_LEVEL_WAIT = 1.0f;

    // Set in the scene (the four tween settings may be changed).
    float ShowScoreRecapDuration = 1.0f;
    engine::Ease ShowScoreRecapEase = engine::Ease::OutBack;
    float HideScoreScreenDuration = 1.0f;
    engine::Ease HideScoreScreenEase = engine::Ease::InBack;
    engine::Handle<engine::GameObject> LostLevelFilterGameObject;
    engine::Handle<engine::GameObject> ScoreRecapGameObject;
    engine::Handle<engine::GameObject> TrainingManagerGameObject;
    engine::AssetReference lostLevelFilterAssetReference;

    InGameControlsManager();
    ~InGameControlsManager() override;

    void OnCreate() override;
    /// The base's start, then StartGame.
    void OnStart() override;

    void InitGameComponents() override;
    /// Pauses the training first.
    void PauseGame() override;
    /// Resumes the training first.
    void ResumeGame() override;
    /// Makes the training leave first.
    void LeaveGame() override;

    void OnTrainingFinished() override;
    /// The recap's leave and restart buttons.
    void OnLeaveLevel() override;
    void OnRestartLevel() override;

    void InitTrainingManager(float touchLatency);
    void StartTraining();
    void StopTraining();
    /// Endless levels: the counter moves (positive amounts only, within 0 and its maximum), then
    /// UpdateOverheatScoreObject with its value. Nothing before InitGameComponents.
    void IncreaseOverheat(int points);
    void DecreaseOverheat(int points);
    /// At or above the maximum: the listener's OnMaximumOverheatReached.
    void UpdateOverheatScoreObject(int score);
    /// The listener as the level controller's interface (null when it is not one).
    IInGameControlsListener* GetListener() const;
    /// Fades the lost-level filter in, then after a second tells the listener it may show the score.
    void ShowLostLevel();
    void ShowScoreRecap(bool won, bool showMedals, bool isHardMode);
    /// The callback may be empty.
    void HideScoreRecap(std::function<void()> callback);

    ScoreRecapView* scoreRecapView() const { return scoreRecapView_.Get(); }
    TrainingManager* trainingManager() const { return trainingManager_.Get(); }
    const OverheatScoreHelper* overheatScoreHelper() const { return overheatScoreHelper_.get(); }

private:
    /// The filter image with the loaded sprite (none: as it is), then the wait and the listener.
    void FadeInLostLevelFilter(const std::string* spritePath);

    engine::Handle<ScoreRecapView> scoreRecapView_;
    engine::Handle<TrainingManager> trainingManager_;
    std::unique_ptr<OverheatScoreHelper> overheatScoreHelper_;
};

} // namespace game
