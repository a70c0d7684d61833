#pragma once
// The map scene's controller: decides which level is shown and chosen, draws every level button
// (playable with its number and medals, locked by medals, locked by a tutorial), places the robot
// at the chosen level and lets it travel once to a level just unlocked, reacts to taps on the map,
// carries out the campaign switch of the heads-up display, shows the hard-mode message and the
// rating popup, and
// launches the chosen level: through its mandatory narrative tutorial, its paged tutorial, or
// directly.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "frame/records/MultiPlayableConfig.h"
#include "frame/touch/IDragListener.h"
#include "frame/widgets/IOverlayManagerListener.h"
#include "frontend/map/ILevelDescriptionPanelListener.h"
#include "frontend/map/IMapInterfaceViewManager.h"
#include "frontend/rating/IRateUsViewManagerListener.h"
#include "level/AbstractLevelScene.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace game {

class AchievementsData;
class DragDetector;
class LevelButton;
class LevelDescriptionPanel;
class LevelLockHelper;
class LevelsProgressionManager;
class MapCamera;
class MapInterfaceViewManager;
class MapSynchronizerAnimation;
class OverlayManager;
class RateUsViewManager;
class SwipeDetector;

class MapLevelSelector : public AbstractLevelScene,
                         public IOverlayManagerListener,
                         public IMapInterfaceViewManager,
                         public ILevelDescriptionPanelListener,
                         public IDragListener,
                         public IRateUsViewManagerListener {
public:
    static constexpr const char* TAG = "MapLevelSelector";
    /// Screen pixels a touch may move and still be a click.
    static constexpr float CLICK_MAX_MOVE = 10.0f;
    /// World units per second.
    static constexpr float SYNCHRONIZATION_ROBOT_SPEED = 6.0f;
    static constexpr float PAUSE_BEFORE_NEXT_LEVEL_TRAVEL = 1.0f;
    static constexpr const char* LAYER_LEVEL_BUTTON = "LevelButton";
    static constexpr const char* LAYER_PANEL = "LevelDescriptionPanel";
    static constexpr const char* LAYER_TUTORIAL_BUTTON = "MapTutorialButton";

    /// Set in the scene: the button at index i is level i + 1.
    std::vector<engine::Handle<LevelButton>> levelsButtons;
    engine::Handle<MapCamera> MapCameraComponent;
    engine::Handle<engine::GameObject> MapInterfaceViewManagerGameObject;
    engine::Handle<engine::GameObject> OverlayCanvasGameObject;
    engine::Handle<engine::GameObject> FlashOverlayCanvasGameObject;
    engine::Handle<engine::GameObject> HardModeUnlockedGameObject;
    engine::Handle<engine::GameObject> RateUsPopupGameObject;
    engine::Handle<engine::GameObject> SwipeDetectorGameObject;
    engine::Handle<engine::GameObject> DragDetectorGameObject;
    engine::Handle<engine::GameObject> LevelHaloGameObject;
    /// The narrative tutorials' replay buttons, each with a TutorialButton.
    engine::Handle<engine::GameObject> GameplayTutorialGameObject;
    engine::Handle<engine::GameObject> SaboteurTutorialGameObject;
    engine::Handle<engine::GameObject> ThiefGameObject;
    engine::Handle<engine::GameObject> SnifferGameObject;
    engine::Handle<engine::GameObject> DesoldererGameObject;
    engine::Handle<engine::GameObject> HorlobombGameObject;
    engine::Handle<engine::GameObject> ZapperGameObject;
    engine::Handle<engine::GameObject> DummyGameObject;

    MapLevelSelector();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void LoadLevelData() override;
    void OnBackPressed() override;
    void OnDifficultyModeSwitched() override;
    void OnPlayLevelClicked(PlayableConfig playableConfig, Difficulty difficulty) override;
    void OnOverlayClicked() override;
    void OnDragging(engine::Vec3 start, engine::Vec3 current) override;
    void OnStoppedDragging() override {}
    void OnRateUsViewClosed() override;

    void HandlePopupShown();
    void HandlePopupHidden();
    void HideLevelDescriptionPanel();
    /// Each replay button shown (locked until its tutorial was started or completed) or hidden.
    void ShowEnemiesButtons();
    void ShowLevelDescriptionPanel(const MultiPlayableConfig& playableLevel);

    /// The panel, none until first shown.
    LevelDescriptionPanel* levelDescriptionPanel() const;
    MapSynchronizerAnimation* robot() const;
    bool IsPopupShown() const { return popupShown; }
    bool IsLaunching() const { return launching; }
    /// The door has opened (and the rating check and the hard-mode message have run).
    bool IsDoorOpened() const { return doorOpened; }
    bool IsRateUsPopupActive() const;
    /// The rating popup or the hard-mode message is up: the map waits under it.
    bool IsMessagePopupActive() const;

private:
    /// The map camera's post-processing layer, the hard campaign's look, on or off.
    void SetPostProcessing(bool enabled);
    void InitLevelData();
    void UpdateShownLevel(int levelIndex);
    void Init();
    void InitLevelButtons();
    /// The first level that cannot be played, or one past the last button.
    int FirstUnplayableLevel() const;
    void InitMapCamera();
    void CenterCameraOnLevel(LevelButton& button);
    void OnDoorOpened();
    void ShowRateUsPopupIfConsistent();
    /// Closes the hard-mode message as a tap on the overlay does; whether it was up.
    bool HideHardModeMessage();
    void HandleClick();
    /// A tap on an unlocked replay button asks for that tutorial's replay.
    void HandleTutorialButtonClick(engine::Vec2 world);
    engine::Routine MoveToNextLevel();
    engine::Routine ShowPanelAfter(int levelIndex, float delay);
    /// The travel's panel, once no message popup stands over the map.
    engine::Routine ShowPanelWhenNoMessage(int levelIndex);
    engine::Routine HidePanelAfter(float delay);
    LevelButton* ButtonOf(int levelNumber) const;
    engine::Vec3 StopOf(LevelButton& button) const;

    LevelsProgressionManager& levelsProgression;
    LevelLockHelper* levelLockHelper = nullptr;
    AchievementsData* achievements = nullptr;
    engine::Handle<OverlayManager> overlayCanvasManager;
    engine::Handle<OverlayManager> flashOverlayCanvasManager;
    engine::Handle<engine::GameObject> levelDescriptionPanelGameObject;
    engine::Handle<LevelDescriptionPanel> levelDescriptionPanel_;
    engine::Handle<engine::SpriteRenderer> levelHalo;
    engine::Handle<SwipeDetector> swipeDetector;
    engine::Handle<DragDetector> dragDetector;
    engine::Handle<MapInterfaceViewManager> mapInterfaceViewManager;
    engine::Handle<MapSynchronizerAnimation> mapSynchronizerAnimation;
    engine::Handle<RateUsViewManager> rateUsViewManager;
    engine::Vec2 touchDownPosition;
    /// The touch under way went down on the map itself (not on a popup that has since closed).
    bool touchDownOnMap = false;
    /// The frame a popup last closed on: a press that closed it on that frame is not the map's.
    uint64_t popupHiddenFrame = UINT64_MAX;
    /// The door has opened, and with it the rating check and the hard-mode message have run.
    bool doorOpened = false;
    bool popupShown = false;
    bool launching = false;
};

} // namespace game
