#include "level/manager/LevelScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/MainCamera.h"
#include "frame/cameras/ScreenBounds.h"
#include "frame/cameras/ScreenShake.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LoadException.h"
#include "frame/core/LogManager.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/widgets/TemplateParts.h"
#include "level/SolidityManager.h"
#include "level/celebration/CelebrationTemplates.h"
#include "level/celebration/LevelCelebrationManager.h"
#include "level/controls/ControlsTemplates.h"
#include "level/controls/InGameControlsManager.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/decor/Background.h"
#include "level/gauges/GaugeBars.h"
#include "level/gauges/SolidityGaugeView.h"
#include "level/manager/EndlessPlayableManager.h"
#include "level/manager/GamesPlatformDialogBuilder.h"
#include "level/manager/LevelManager.h"
#include "level/progression/LevelsProgressionManager.h"
#include "level/site/ConstructionSiteManager.h"
#include "level/site/SiteTemplates.h"
#include "level/tower/TowerManager.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"
#include "rhythm/music/DoubleSourceAudioManager.h"

#include <string>

namespace game {

namespace {

constexpr const char* TAG = "LevelScenes";
// The solidity gauge: the rewards gauge's frame at three quarters, under the 260-unit top frame, its
// bars in the frame's slot.
constexpr const char* SOLIDITY_GAUGE_FRAME_SPRITE = "UI/Celebration/GaugeFrame";
constexpr engine::Vec2 SOLIDITY_GAUGE_SIZE{690.0f, 90.0f};
constexpr engine::Vec2 SOLIDITY_GAUGE_POSITION{0.0f, -310.0f};
constexpr engine::Vec2 SOLIDITY_BARS_INSET{20.0f, 22.0f};

/// A copy of the template, or null (named in the log) while the game has no such template.
engine::GameObject* InstantiateIfRegistered(const char* path, const char* piece) {
    engine::GameObject* copy = TemplateParts::InstantiateIfRegistered(path, nullptr);
    if (copy == nullptr)
        LogManager::Instance().LogWarning(TAG, std::string("No \"") + path +
                                                   "\" template: the level has no " + piece);
    return copy;
}

/// Whether the chosen level plays indefinitely; a level that cannot be read is left to the
/// controller, which reports it.
bool ChosenLevelPlaysIndefinitely() {
    const LevelData* level = LevelSceneLoader::Instance().CurrentLevelData;
    std::string name = level != nullptr ? level->LevelName : std::string();
    Difficulty difficulty = level != nullptr ? level->Difficulty : Difficulty::Medium;
    if (level == nullptr && DebugUtils::IsDebugEnabled())
        name = AbstractLevelScene::DEBUG_LEVEL_NAME;
    if (name.empty())
        return false;
    try {
        PlayableConfig config =
            PlayableConfigLoader::Instance().GetPlayableConfig<LevelDescription>(name, difficulty);
        return config.PlayableDescription && config.PlayableDescription->PlayIndefinitely;
    } catch (const LoadException&) {
        return false;
    }
}

/// The endless level's solidity gauge, hanging under the machine frame's top part (its bottom part is
/// out of view while the level plays); the object holding the view, or null.
engine::GameObject* BuildSolidityGauge(engine::GameObject* controls) {
    auto* manager = controls != nullptr ? controls->GetComponent<InGameControlsManager>() : nullptr;
    engine::GameObject* machine =
        manager != nullptr ? manager->MachineInterfaceViewGameObject.Get() : nullptr;
    auto* frame = machine != nullptr ? machine->GetComponent<MachineInterfaceViewManager>() : nullptr;
    engine::GameObject* top = frame != nullptr ? frame->TopContainerGameObject.Get() : nullptr;
    engine::GameObject* topFrame = frame != nullptr ? frame->TopGameObject.Get() : nullptr;
    if (top == nullptr || topFrame == nullptr) {
        LogManager::Instance().LogWarning(TAG, "No machine frame: the endless level shows no solidity gauge");
        return nullptr;
    }
    engine::RectTransform* gauge =
        engine::RectTransform::CreateObject("SolidityGauge", &top->transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                            {0.5f, 0.5f}, SOLIDITY_GAUGE_SIZE, SOLIDITY_GAUGE_POSITION);
    TemplateParts::AddImage(gauge, SOLIDITY_GAUGE_FRAME_SPRITE);
    // Over the fever banner and text, which slide in behind the frame.
    gauge->transform().SetSiblingIndex(topFrame->transform().GetSiblingIndex() + 1);
    auto* view = gauge->gameObject().AddComponent<SolidityGaugeView>();
    engine::RectTransform* bars =
        TemplateParts::Stretched("Bars", &gauge->transform(), SOLIDITY_BARS_INSET, -SOLIDITY_BARS_INSET);
    GaugeBars::Build(*view, *bars, nullptr);
    return &gauge->gameObject();
}

} // namespace

engine::GameObject* LevelScenes::BuildCamera() {
    engine::GameObject* cameraObject =
        &TemplateParts::AddMainCamera(SimpleCamera::ORTHOGRAPHIC_SIZE, engine::Color::FromHex("#8ECAE6"))
             ->gameObject();
    auto* levelCamera = cameraObject->AddComponent<MainCamera>();
    // The walls the zappers bounce on, riding with the camera.
    engine::GameObject* bounds = engine::GameObject::Create("ScreenBounds", &cameraObject->transform());
    bounds->SetTag("ScreenBounds");
    bounds->AddComponent<ScreenBounds>()->mainCamera = cameraObject->GetComponent<engine::Camera>();
    levelCamera->ScreenBoundsGameObject = bounds;
    // The celebration shakes the screen when a medal lands.
    cameraObject->AddComponent<ScreenShake>();
    return cameraObject;
}

engine::GameObject* LevelScenes::Build() {
    // An endless level's plain tower builds from the towers the player has earned.
    TowerManager::SetEarnedTowersSource(
        [] { return LevelsProgressionManager::Instance().EarnedTowersDescriptions; });
    engine::GameObject* cameraObject = BuildCamera();

    engine::GameObject* background = engine::GameObject::Create(BACKGROUND);
    background->AddComponent<Background>();

    engine::GameObject* site = InstantiateIfRegistered(SiteTemplates::CONSTRUCTION_SITE, "construction site");
    if (site != nullptr && site->GetComponentInChildren<ConstructionSiteManager>(true) != nullptr)
        site = &site->GetComponentInChildren<ConstructionSiteManager>(true)->gameObject();

    // The controls start on a later frame than the controller: the controller's start activates them.
    engine::GameObject* controls = InstantiateIfRegistered(ControlsTemplates::LEVEL_CONTROLS, "controls");
    if (controls != nullptr) {
        // The interface is drawn by the level camera: its portrait frame, and under the door.
        auto* camera = cameraObject->GetComponent<engine::Camera>();
        for (engine::Canvas* canvas : controls->GetComponentsInChildren<engine::Canvas>(true))
            canvas->SetWorldCamera(camera);
        if (auto* manager = controls->GetComponentInChildren<InGameControlsManager>(true))
            controls = &manager->gameObject();
        controls->SetActive(false);
    }
    const bool endless = ChosenLevelPlaysIndefinitely();
    engine::GameObject* solidityGauge = endless ? BuildSolidityGauge(controls) : nullptr;

    // The celebration and the ambiance wait, inactive, for a won level.
    engine::GameObject* celebration =
        InstantiateIfRegistered(CelebrationTemplates::LEVEL_CELEBRATION, "won-level celebration");
    if (celebration != nullptr) {
        // Drawn by the level camera like the level's interface: its portrait frame, and under the door.
        auto* camera = cameraObject->GetComponent<engine::Camera>();
        for (engine::Canvas* canvas : celebration->GetComponentsInChildren<engine::Canvas>(true))
            canvas->SetWorldCamera(camera);
        auto* ceremony = celebration->GetComponent<LevelCelebrationManager>();
        auto* controlsManager =
            controls != nullptr ? controls->GetComponent<InGameControlsManager>() : nullptr;
        if (ceremony != nullptr && controlsManager != nullptr) {
            ceremony->SwipeDetectorGameObject = controlsManager->SwipeDetectorGameObject;
            ceremony->MachineInterfaceViewGameObject = controlsManager->MachineInterfaceViewGameObject;
        }
        if (ceremony != nullptr)
            ceremony->SolidityGaugeGameObject = solidityGauge;
        celebration->SetActive(false);
    }
    engine::GameObject* ambiance =
        InstantiateIfRegistered(CelebrationTemplates::LEVEL_AMBIANCE, "party ambiance");
    if (ambiance != nullptr)
        ambiance->SetActive(false);

    engine::GameObject* controller = engine::GameObject::Create(CONTROLLER);
    auto* player = controller->AddComponent<DoubleSourceAudioManager>();
    player->MainAudioSource = controller->AddComponent<engine::AudioSource>();
    player->SecondaryAudioSource = controller->AddComponent<engine::AudioSource>();
    controller->AddComponent<InGameRhythmicPerformanceTracker>();
    LevelManager* manager = nullptr;
    if (endless) {
        controller->AddComponent<SolidityManager>()->SolidityGaugeGameObject = solidityGauge;
        manager = controller->AddComponent<EndlessPlayableManager>();
    } else {
        manager = controller->AddComponent<LevelManager>();
    }
    manager->mainCameraGameObject = cameraObject;
    manager->BackgroundGameObject = background;
    manager->ConstructionSiteGameObject = site;
    manager->ControlsManagerGameObject = controls;
    manager->LevelCelebrationManagerGameObject = celebration;
    manager->AmbianceManagerGameObject = ambiance;
    GamesPlatformDialogBuilder::Build(*manager, cameraObject->GetComponent<engine::Camera>());
    return controller;
}

void LevelScenes::Register() {
    engine::SceneRegistry::Instance().Register(LEVEL_SCENE, [](engine::Scene&) { Build(); });
}

} // namespace game
