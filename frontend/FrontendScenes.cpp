#include "frontend/FrontendScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizationManager.h"
#include "frame/widgets/TemplateParts.h"
#include "frontend/StandInSceneController.h"
#include "frontend/calibration/CalibrationScenes.h"
#include "frontend/credits/CreditsScenes.h"
#include "frontend/home/HomeScenes.h"
#include "frontend/splash/SplashScenes.h"

namespace game {

namespace {

void AddLabel(engine::Transform& canvas, const char* name, const std::string& text, int size, bool bold,
              float y) {
    engine::GameObject* label = engine::GameObject::Create(name, &canvas);
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect->SetSizeDelta({-80.0f, static_cast<float>(size) * 2.0f});
    rect->SetAnchoredPosition({0.0f, y});
    auto* t = label->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetBold(bold);
    t->SetColor(engine::Color::FromHex("#1D3557"));
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
}

void BuildStandIn(const std::string& title, const std::string& nextScene, const std::string& note = {},
                  const std::string& hint = "Tap to continue") {
    engine::Camera* camera = TemplateParts::AddMainCamera(9.5f, engine::Color::FromHex("#8ECAE6"));
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    // On the camera, so that the door (sorted above it) covers the texts.
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    AddLabel(canvasObject->transform(), "Title", title, 96, true, 200.0f);
    if (!note.empty())
        AddLabel(canvasObject->transform(), "Note", note, 48, false, 40.0f);
    AddLabel(canvasObject->transform(), "Hint", hint, 48, false, -120.0f);
    engine::GameObject* controller = engine::GameObject::Create("SceneController");
    controller->AddComponent<StandInSceneController>()->NextScene = nextScene;
}

} // namespace

void FrontendScenes::Register() {
    engine::SceneRegistry& registry = engine::SceneRegistry::Instance();
    SplashScenes::Register();
    HomeScenes::Register();
    CreditsScenes::Register();
    CalibrationScenes::Register();
    // Until the map exists, leaving a level comes here and a tap plays the level again.
    registry.Register(SceneLoader::SCENE_MAP, [](engine::Scene&) {
        LocalizationManager& texts = LocalizationManager::Instance();
        BuildStandIn(texts.GetText("MapStandInTitle"), SceneLoader::SCENE_LEVEL,
                     texts.GetText("MapStandInNote"), texts.GetText("MapStandInHint"));
    });
}

} // namespace game
