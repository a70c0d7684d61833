/*
 * Runs the menu screen: it prepares settings and progression on creation, starts the decor and
 * opens the door on start, and leaves the update notice, the music and the platform login until
 * the door has opened. From then on, clicks either open a popup or close the door and load another
 * scene. Scene objects are held by handles and tested before use, so a missing one is skipped. The
 * options popup gets this controller as its Listener.
 */
#include "frontend/home/HomeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/records/LevelDecorAnimation.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/AnimatedItem.h"
#include "frame/widgets/BottomAnimatedButton.h"
#include "frontend/home/OptionsManager.h"
#include "level/progression/LevelsProgressionManager.h"
#include "rhythm/music/AbstractAudioConfig.h"
#include "rhythm/music/AudioConfigHelper.h"
#include "rhythm/music/BackgroundMusicManager.h"
#include "rhythm/version/VersionUpdateManager.h"
#include "rhythm/version/VersionUpdateViewManager.h"

#include <cmath>
#include <exception>

namespace game {

namespace {

// Both decor pieces move sideways at constant speed and come back; the callers choose just the
// size, the time and the flips.
LevelDecorAnimation DecorAnimation(float magnitude, float duration, bool flipOnStart, bool flipOnReturn) {
    LevelDecorAnimation animation;
    animation.Ease = "Linear";
    animation.Orientation = "Horizontal";
    animation.Magnitude = magnitude;
    animation.Duration = duration;
    animation.RoundTrip = true;
    animation.FlipOnStart = flipOnStart;
    animation.FlipOnReturn = flipOnReturn;
    return animation;
}

// A missing object and a missing component both end as an empty handle, so callers need a single
// test on Get().
template <class T> engine::Handle<T> ComponentOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o != nullptr ? engine::Handle<T>(o->GetComponent<T>()) : engine::Handle<T>();
}

} // namespace

HomeManager::HomeManager()
    : persistenceManager(PersistenceManager::Instance()),
      gamesPlatformManager(GamesPlatformManagerProvider::Instance().GetGamesPlatformManager()) {}

void HomeManager::OnCreate() {
    SceneBase::OnCreate();
    // The disclaimer loads the settings; a run that opens on home (--scene) loads them here, or the
    // options popup could not save.
    if (persistenceManager.GetLoadedGameSettings() == nullptr)
        persistenceManager.LoadGameSettings([](std::shared_ptr<GameSettings>) {});
    // Assigned outside the try, so the pointer is set even if Init throws.
    levelsProgressionManager = &LevelsProgressionManager::Instance();
    try {
        levelsProgressionManager->Init(PlayableConfigLoader::Instance(), persistenceManager);
    } catch (const std::exception& e) {
        // The screen still stands; the map reports the broken content when it loads it.
        LogManager::Instance().LogError(TAG, std::string("the progression could not be set up: ") + e.what());
    }
    if (engine::GameObject* title = TitleGameObject.Get())
        titleRectTransform = title->GetComponent<engine::RectTransform>();
    campaignAnimatedButton = ComponentOf<AnimatedButton>(CampaignButtonGameObject);
    calibrationAnimatedButton = ComponentOf<BottomAnimatedButton>(CalibrationButtonGameObject);
    optionsManager_ = ComponentOf<OptionsManager>(OptionsPopupGameObject);
    securityCamera = ComponentOf<AnimatedItem>(SecurityCameraGameObject);
    streetLight = ComponentOf<AnimatedItem>(StreetLightGameObject);
    if (OptionsManager* options = optionsManager_.Get())
        options->Listener = this;
    // Found by tag; with no such object the handle stays empty and the music calls in the methods
    // below are skipped.
    if (engine::GameObject* music = engine::GameObject::FindWithTag(BackgroundMusicManager::OBJECT_TAG))
        backgroundMusicManager = music->GetComponent<BackgroundMusicManager>();
}

void HomeManager::OnStart() {
    SceneBase::OnStart();
    // The animation is assigned before the item is enabled, so that it starts with these values.
    if (AnimatedItem* item = securityCamera.Get()) {
        item->Animation = DecorAnimation(-10.0f, 20.0f, false, true);
        item->SetEnabled(true);
    }
    if (AnimatedItem* item = streetLight.Get()) {
        item->Animation = DecorAnimation(12.0f, 15.0f, true, true);
        item->SetEnabled(true);
    }
    if (BuildConfig::IsVeltraneVersion() && DebugUtils::EnableAndroidPlatform)
        StartResearchSession();
    OpenDoor([this] { OnDoorOpened(); });
}

void HomeManager::StartResearchSession() {
    AbstractAudioConfig& audio = AudioConfigHelper::Instance().GetAudioConfig();
    // A null settings pointer still starts the session, with a latency of 0.
    persistenceManager.LoadGameSettings([&audio](std::shared_ptr<GameSettings> settings) {
        const float latency = settings ? settings->Latency : 0.0f;
        SessionManagerProvider::Instance().GetSessionManager().StartSession(audio.GetAudioDeviceType(),
                                                                            audio.GetVolume(), latency);
    });
}

void HomeManager::OnDoorOpened() {
    doorOpen = true;
    versionUpdateManager = &VersionUpdateManager::Instance();
    // Asked before SaveUsedVersion runs, because the answer may depend on the version saved by an
    // earlier run; keep the two in this order.
    if (versionUpdateManager->ShouldShowUpdateDialog())
        if (engine::GameObject* popup = VersionUpdatePopupGameObject.Get())
            popup->SetActive(true);
    versionUpdateManager->SaveUsedVersion();
    if (BackgroundMusicManager* music = backgroundMusicManager.Get())
        music->PlayMusic();
    if (gamesPlatformManager.ShouldAutoConnect())
        gamesPlatformManager.LogIn(this, [](bool) {});
}

void HomeManager::OnUpdate() {
    // As long as the state is ARRIVING this block repeats every frame, so SetActive and Show are
    // called again and again and must tolerate it.
    if (currentState_ == State::ARRIVING) {
        if (engine::RectTransform* title = titleRectTransform.Get()) {
            // Share of the remaining way for this frame. The exponents of successive frames add
            // up, so two short frames move the title as far as one of their combined length.
            const float f =
                1.0f - std::pow(1.0f - FOLLOW_SHARPNESS, engine::Time::deltaTime() * AnimationSpeed);
            const engine::Vec2 p = title->anchoredPosition();
            title->SetAnchoredPosition({p.x, p.y + (TITLE_TARGET_Y - p.y) * f});
        }
        if (engine::GameObject* campaign = CampaignButtonGameObject.Get()) {
            campaign->SetActive(true);
            if (AnimatedButton* button = campaignAnimatedButton.Get())
                button->Show();
        }
        if (engine::GameObject* calibration = CalibrationButtonGameObject.Get()) {
            calibration->SetActive(true);
            if (BottomAnimatedButton* button = calibrationAnimatedButton.Get())
                button->Show();
        }
    }
    SceneBase::OnUpdate();
}

OptionsManager* HomeManager::optionsManager() const {
    return optionsManager_.Get();
}

void HomeManager::OnSettingsButtonClicked() {
    if (engine::GameObject* popup = OptionsPopupGameObject.Get())
        popup->SetActive(true);
}

void HomeManager::OnCampaignSelected() {
    CloseDoorAndLoadScene(SceneLoader::SCENE_MAP);
}

// The menu music is stopped here, unlike for the map or the credits, whose handlers leave it
// alone. The parameter marks the scene as requested by the player.
void HomeManager::OnCalibrationButtonClicked() {
    const char* scene =
        BuildConfig::IsVeltraneVersion() ? SceneLoader::SCENE_LATENCY_INPUT : SceneLoader::SCENE_CALIBRATION;
    if (BackgroundMusicManager* music = backgroundMusicManager.Get())
        music->StopMusic(false);
    const Parameters parameters{{SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, true}};
    CloseDoorAndLoadScene(scene, &parameters);
}

void HomeManager::OnCreditsButtonClicked() {
    CloseDoorAndLoadScene(SceneLoader::SCENE_CREDITS);
}

void HomeManager::OnBackPressed() {
    engine::GameObject* popup = OptionsPopupGameObject.Get();
    // The options popup comes first, then the update notice, then quitting. With both open, one
    // press goes to the options' OK handler and not to the notice. An open popup without its
    // OptionsManager still uses up the press.
    if (popup != nullptr && popup->activeSelf()) {
        if (OptionsManager* options = optionsManager_.Get())
            options->OnOkButtonClicked();
        return;
    }
    // The update notice closes as a tap on it does.
    engine::GameObject* notice = VersionUpdatePopupGameObject.Get();
    auto* noticeView = notice != nullptr ? notice->GetComponent<VersionUpdateViewManager>() : nullptr;
    // A non-null noticeView implies a non-null notice, so the second test can use the pointer.
    if (noticeView != nullptr && notice->activeSelf()) {
        noticeView->OnOverlayClicked();
        return;
    }
    Quit();
}

void HomeManager::OnMenuMusicActivationSwitched() {
    if (BackgroundMusicManager* music = backgroundMusicManager.Get())
        music->LoadAndPlayIfEnabled();
}

void HomeManager::OnMusicVolumeChanged() {
    if (BackgroundMusicManager* music = backgroundMusicManager.Get())
        music->OnMusicVolumeChanged();
}

void HomeManager::OnLanguageChanged() {
    // An object's name doubles as its text key, so setting the name again fetches the wording in
    // the new language; renaming such an object changes what it shows. Handles of destroyed texts
    // are skipped.
    for (const engine::Handle<LocalizedTextMesh>& text : localizedTexts)
        if (LocalizedTextMesh* t = text.Get())
            t->SetText(t->gameObject().name());
}

} // namespace game
