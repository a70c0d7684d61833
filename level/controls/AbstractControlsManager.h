#pragma once
// The shared base of the level and narrative-tutorial controls: it sits between the player's input
// and the session. It owns the heads-up display views (time, score, combo, machine frame), the tap
// recorder and swipe detector, the pause button and menu, and the slice trail, and reports to its
// IControlsListener. The recorder is heard and the swipe detector listened to only between
// EnableGameControls and DisableGameControls (and after a resume).
//
// Scene set-up: every *GameObject field before the component's creation step runs (build the
// object inside an engine::ConstructionScope, or set the fields before adding the component to an
// active object). The time, score and combo objects hold their views in a child; the pause button
// object carries a FastMenuButton and an ActivableItem; the pause menu object an ActivableItem.
// The step-score pop-in and the saboteur bonus objects are optional: without them, step results
// apply their score at once and the bonus shows nothing.

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/ui/Image.h"
#include "frame/records/LevelMode.h"
#include "frame/records/PlayableConfig.h"
#include "frame/touch/IPreciseSwipeHandlerListener.h"
#include "frame/touch/ISwipeDetectorListener.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/OverlayManager.h"
#include "level/LevelScore.h"
#include "level/controls/IMachineTimeViewListener.h"
#include "level/controls/MachineComboView.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineScoreView.h"
#include "level/controls/MachineTimeView.h"
#include "level/controls/SliceFX.h"
#include "level/interfaces/IControlsManager.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/judging/IBeatTapsRecorderListener.h"
#include "rhythm/music/AudioManager.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

class AudioManager;
class BeatTapsRecorder;
class IControlsListener;
class LogManager;
class MachineComboView;
class MachineInterfaceViewManager;
class MachineScoreView;
class MachineTimeView;
class OverlayManager;
class PreciseSwipeHandler;
class PrefabsPoolsManager;
class SliceFX;
class SoundFXPoolManager;
class SwipeDetector;

class AbstractControlsManager : public engine::Component,
                                public IControlsManager,
                                public IMachineTimeViewListener,
                                public ISwipeDetectorListener,
                                public IPreciseSwipeHandlerListener,
                                public IBeatTapsRecorderListener {
public:
    static constexpr const char* TAG = "AbstractControlsManager";
    /// World units above the scaffolding where the step-score pop-in appears.
    static constexpr float PERIOD_FEEDBACK_Y_OFFSET = 2.0f;

    // Set in the scene.
    engine::Handle<engine::GameObject> OverlayGameObject;
    engine::Handle<engine::GameObject> MachineInterfaceViewGameObject;
    engine::Handle<engine::GameObject> PauseButtonGameObject;
    engine::Handle<engine::GameObject> PauseButtonHaloGameObject;
    engine::Handle<engine::GameObject> PauseMenuGameObject;
    engine::Handle<engine::GameObject> MachineTimeViewGameObject;
    engine::Handle<engine::GameObject> MachineScoreViewGameObject;
    engine::Handle<engine::GameObject> MachineComboViewGameObject;
    engine::Handle<engine::GameObject> BeatTapsRecorderGameObject;
    engine::Handle<engine::GameObject> SwipeDetectorGameObject;
    engine::Handle<engine::GameObject> ScoreGainFeedbackViewGameObject;
    engine::Handle<engine::GameObject> ScoreGainFromSaboteurFeedbackViewGameObject;
    engine::AssetReference sliceFxAssetReference;

    /// The last score shown.
    LevelScore CurrentLevelScore;

    AbstractControlsManager();
    ~AbstractControlsManager() override;

    // IMachineTimeViewListener, ISwipeDetectorListener, IPreciseSwipeHandlerListener,
    // IBeatTapsRecorderListener.
    void OnTimeIsUp() override;
    void OnSwipeStartDetected(engine::Vec2 position) override;
    void OnSwipeMoveDetected(engine::Vec2 currentPosition, engine::Vec2 orientedVector) override;
    void OnSwipeEndDetected(engine::Vec2 orientedVector) override;
    void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& positions,
                                  engine::Vec2 direction) override;
    void OnTapRecorded() override;

    /// Takes the views, the recorder, the swipe detector and the overlay from their objects.
    void OnCreate() override;
    /// Clears the bottom frame, sets up the countdown, the score and the pause button, shows the
    /// overlay and hands the frame's margins to the device data.
    void OnStart() override;
    void OnDestroy() override;

    // IControlsManager.
    /// None of the pointers is owned; the listener may be null.
    void Init(const PlayableConfig& playableConfig, int levelDurationInSeconds, AudioManager* audioManager,
              IControlsListener* listener) override;
    void InitGameCanvas() override;
    void InitGameComponents() override;
    void EnableGameControls() override;
    void DisableGameControls() override;
    void HideGameFeedbacks() override;
    void PauseGame() override;
    void ResumeGame() override;
    void ShowPeriodPerformance(PerformanceGrade grade, int score, int newComboMultiplier,
                               engine::Vec2 scaffoldingPosition,
                               std::function<void()> onScoreMovedUp) override;
    void SetScore(const LevelScore& currentScore, bool smoothUpdate) override;
    void ChangeLevelMode(LevelMode levelMode) override;
    int GetGameTime() override;
    void DecreaseTimer() override;
    void ShowSaboteurDiedBonus(engine::Vec2 position, int bonus) override;

    virtual void StartGame();
    virtual void ShowPauseMenu();
    virtual void HidePauseMenu();
    /// The listener's quit request while the time scale is still what it was, then time scale 1.
    virtual void LeaveGame();

    void DisablePauseButton();
    void RestartGame();
    /// The pause button's action.
    void OnPause();
    void SetInGameMargins();

    // What the scene and tests look at.
    MachineTimeView* machineTimeView() const { return machineTimeView_.Get(); }
    MachineScoreView* machineScoreView() const { return machineScoreView_.Get(); }
    MachineComboView* machineComboView() const { return machineComboView_.Get(); }
    MachineInterfaceViewManager* machineInterfaceViewManager() const {
        return machineInterfaceViewManager_.Get();
    }
    OverlayManager* overlayManager() const { return overlayManager_.Get(); }
    BeatTapsRecorder* beatTapsRecorder() const { return beatTapsRecorder_.Get(); }
    SwipeDetector* swipeDetector() const { return swipeDetector_.Get(); }
    SliceFX* sliceFX() const { return sliceFX_.Get(); }
    engine::GameObject* sliceFXGameObject() const { return sliceFXGameObject_.Get(); }
    LevelMode levelMode() const { return levelMode_; }
    IControlsListener* listener() const { return listener_.Get(); }
    const PlayableConfig& playableConfig() const { return playableConfig_; }
    int levelDurationInSeconds() const { return levelDurationInSeconds_; }
    AudioManager* audioManager() const { return audioManager_.Get(); }

protected:
    LogManager& logManager;
    SoundFXPoolManager& soundFXPoolManager;
    PrefabsPoolsManager& prefabsPoolsManager;

private:
    void SetPauseButtonItemEnabled(bool enabled);
    void SetPauseMenuItemEnabled(bool enabled);
    void SetOverlayEnabled(bool enabled);
    void SetRecorderComponentEnabled(bool enabled);
    void ListenToSwipes(bool listen);

    engine::Handle<OverlayManager> overlayManager_;
    engine::Handle<MachineInterfaceViewManager> machineInterfaceViewManager_;
    engine::Handle<MachineTimeView> machineTimeView_;
    engine::Handle<MachineScoreView> machineScoreView_;
    engine::Handle<MachineComboView> machineComboView_;
    engine::Handle<BeatTapsRecorder> beatTapsRecorder_;
    engine::Handle<SwipeDetector> swipeDetector_;
    std::unique_ptr<PreciseSwipeHandler> preciseSwipeHandler;
    engine::Handle<engine::GameObject> sliceFXGameObject_;
    engine::Handle<SliceFX> sliceFX_;
    /// A trail has been asked of the pools and has not arrived yet.
    bool sliceFxRequested = false;

    PlayableConfig playableConfig_;
    int levelDurationInSeconds_ = 0;
    engine::Handle<AudioManager> audioManager_;
    /// A controller whose set-up failed is destroyed while its buttons stay.
    engine::InterfaceHandle<IControlsListener> listener_;
    LevelMode levelMode_ = LevelMode::NORMAL;
    bool listeningToRecorder = false;
    bool listeningToSwipes = false;
};

} // namespace game
