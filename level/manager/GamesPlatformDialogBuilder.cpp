#include "level/manager/GamesPlatformDialogBuilder.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"
#include "frame/widgets/MenuButton.h"
#include "frame/widgets/TemplateParts.h"
#include "frame/widgets/WidgetTemplates.h"
#include "level/manager/LevelManager.h"

#include <string>

namespace game {

namespace {
const engine::Color SHADE{0.0f, 0.0f, 0.0f, 0.6f};
const engine::Color PLATE = engine::Color::FromHex("#1D3557");
const engine::Color INK = engine::Color::FromHex("#F1FAEE");

engine::GameObject* MakeCanvas(const char* name, engine::Camera* camera) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(GamesPlatformDialogBuilder::SORTING_ORDER);
    // The shade catches every tap meant for the level below.
    TemplateParts::AddImage(TemplateParts::Stretched("Shade", &root->transform()), nullptr, SHADE, true);
    root->SetActive(false);
    return root;
}

void AddMessage(engine::Transform& parent, const char* key, engine::Vec2 position) {
    engine::RectTransform* rect = TemplateParts::Centred(key, &parent, {820.0f, 300.0f}, position);
    auto* text = rect->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(50);
    text->SetBold(true);
    text->SetColor(INK);
    text->SetWrap(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    rect->gameObject().AddComponent<LocalizedTextMesh>();
}

// An arm button swinging out from the plate's right edge, its label translated by its key.
AnimatedButton* AddAnswer(engine::Transform& parent, const char* labelKey, float y,
                          void (LevelManager::*answer)(), engine::Handle<LevelManager> level) {
    const engine::Template* arm = engine::Resources::LoadTemplate(WidgetTemplates::ANIMATED_BUTTON);
    if (arm == nullptr)
        return nullptr;
    engine::GameObject* root = engine::Instantiate(*arm, &parent);
    root->GetComponent<engine::RectTransform>()->SetAnchoredPosition({440.0f, y});
    const std::string plate = std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button";
    if (engine::Transform* label = root->transform().Find(plate + "/Label")) {
        label->gameObject().SetName(labelKey);
        label->gameObject().AddComponent<LocalizedTextMesh>();
    }
    engine::Transform* button = root->transform().Find(plate);
    if (MenuButton* press = button != nullptr ? button->gameObject().GetComponent<MenuButton>() : nullptr)
        press->onClick().AddListener([level, answer] {
            if (LevelManager* manager = level.Get())
                (manager->*answer)();
        });
    return root->GetComponent<AnimatedButton>();
}
} // namespace

void GamesPlatformDialogBuilder::Build(LevelManager& level, engine::Camera* camera) {
    engine::GameObject* dialog = MakeCanvas(DIALOG, camera);
    engine::RectTransform* plate =
        TemplateParts::Centred("Plate", &dialog->transform(), {900.0f, 520.0f}, {0, 120});
    TemplateParts::AddImage(plate, nullptr, PLATE, true);
    AddMessage(plate->transform(), "GamesPlatformPermissionQuestion", {0.0f, 60.0f});
    engine::Handle<LevelManager> handle(&level);
    level.GamesPlatformYesButton = AddAnswer(plate->transform(), "GamesPlatformPermissionYes", -230.0f,
                                             &LevelManager::OnGamesPlatformPermissionGranted, handle);
    level.GamesPlatformNoButton = AddAnswer(plate->transform(), "GamesPlatformPermissionNo", -520.0f,
                                            &LevelManager::OnGamesPlatformPermissionRefused, handle);
    level.GamesPlatformPermissionDialogGameObject = dialog;

    engine::GameObject* overlay = MakeCanvas(OVERLAY, camera);
    AddMessage(overlay->transform(), "GamesPlatformSigningIn", {0.0f, 0.0f});
    level.LoadingOverlayGameObject = overlay;
}

} // namespace game
