#pragma once
// Controller of the home screen: initialises the campaign progression at every visit, glides the
// title in and swings out the campaign and calibration buttons, moves the decor, and once its door
// is open shows the version-update notice when due, saves the used version, plays the menu music
// and signs in to the games platform when the player agreed before. Leads to the map, the
// calibration, the options popup and the credits; the back key closes the popup or quits.

#include "engine/core/Handle.h"
#include "frame/scenes/SceneBase.h"
#include "frontend/home/IOptionsManagerListener.h"

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class AbstractGamesPlatformManager;
class AnimatedButton;
class AnimatedItem;
class BackgroundMusicManager;
class BottomAnimatedButton;
class LevelsProgressionManager;
class LocalizedTextMesh;
class OptionsManager;
class PersistenceManager;
class VersionUpdateManager;

class HomeManager : public SceneBase, public IOptionsManagerListener {
public:
    static constexpr const char* TAG = "HomeManager";
    static constexpr float FOLLOW_SHARPNESS = 0.1f;
    /// Canvas units: where the title's glide ends.
    static constexpr float TITLE_TARGET_Y = -100.0f;

    enum class State { ARRIVING = 0, LEAVING = 1 };

    /// Set in the scene.
    float AnimationSpeed = 30.0f;
    engine::Handle<engine::GameObject> TitleGameObject;
    engine::Handle<engine::GameObject> CampaignButtonGameObject;
    engine::Handle<engine::GameObject> CalibrationButtonGameObject;
    engine::Handle<engine::GameObject> VersionUpdatePopupGameObject;
    engine::Handle<engine::GameObject> OptionsPopupGameObject;
    engine::Handle<engine::GameObject> SecurityCameraGameObject;
    engine::Handle<engine::GameObject> StreetLightGameObject;
    std::vector<engine::Handle<LocalizedTextMesh>> localizedTexts;

    HomeManager();
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnBackPressed() override;

    // Bound to the screen's buttons.
    void OnSettingsButtonClicked();
    void OnCampaignSelected();
    void OnCalibrationButtonClicked();
    void OnCreditsButtonClicked();

    void OnMenuMusicActivationSwitched() override;
    void OnMusicVolumeChanged() override;
    void OnLanguageChanged() override;

    State currentState() const { return currentState_; }
    OptionsManager* optionsManager() const;
    bool isDoorOpen() const { return doorOpen; }

private:
    void OnDoorOpened();
    void StartResearchSession();

    engine::Handle<engine::RectTransform> titleRectTransform;
    engine::Handle<AnimatedButton> campaignAnimatedButton;
    engine::Handle<BottomAnimatedButton> calibrationAnimatedButton;
    engine::Handle<OptionsManager> optionsManager_;
    engine::Handle<AnimatedItem> securityCamera;
    engine::Handle<AnimatedItem> streetLight;
    engine::Handle<BackgroundMusicManager> backgroundMusicManager;
    LevelsProgressionManager* levelsProgressionManager = nullptr;
    PersistenceManager& persistenceManager;
    AbstractGamesPlatformManager& gamesPlatformManager;
    VersionUpdateManager* versionUpdateManager = nullptr;
    State currentState_ = State::ARRIVING;
    bool doorOpen = false;
};

} // namespace game
