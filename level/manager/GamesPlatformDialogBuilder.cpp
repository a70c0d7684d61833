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
const char* const PLATE_SPRITE = "UI/HUD/dialog_panel";
const engine::Color INK = engine::Color::FromHex("#F1FAEE");
// The question over the two answers, on one plate at the screen's centre.
constexpr engine::Vec2 PLATE_SIZE{900.0f, 860.0f};
constexpr engine::Vec2 MESSAGE_SIZE{700.0f, 240.0f};
constexpr float MESSAGE_Y = 270.0f;
constexpr float YES_Y = -20.0f;
constexpr float NO_Y = -260.0f;
// A right-hand arm swung out holds its button this far left of and below its mount: the mount
// stays on the plate, near its right edge, and the button comes to rest at the plate's middle.
constexpr engine::Vec2 ARM_REACH{-399.0f, -238.0f};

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

void AddMessage(engine::Transform& parent, const char* key, engine::Vec2 size, engine::Vec2 position) {
    engine::RectTransform* rect = TemplateParts::Centred(key, &parent, size, position);
    auto* text = rect->gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(50);
    text->SetBold(true);
    text->SetColor(INK);
    text->SetWrap(true);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    rect->gameObject().AddComponent<LocalizedTextMesh>();
}

// An arm button swinging out from the plate's right edge to rest with its button centred at height
// `y` on the plate, its label translated by its key.
AnimatedButton* AddAnswer(engine::Transform& parent, const char* labelKey, float y,
                          void (LevelManager::*answer)(), engine::Handle<LevelManager> level) {
    const engine::Template* arm = engine::Resources::LoadTemplate(WidgetTemplates::ANIMATED_BUTTON);
    if (arm == nullptr)
        return nullptr;
    engine::GameObject* root = engine::Instantiate(*arm, &parent);
    root->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-ARM_REACH.x, y - ARM_REACH.y});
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
    engine::RectTransform* plate = TemplateParts::Centred(PLATE_NAME, &dialog->transform(), PLATE_SIZE);
    TemplateParts::AddImage(plate, PLATE_SPRITE, engine::Color::White(), true);
    AddMessage(plate->transform(), "GamesPlatformPermissionQuestion", MESSAGE_SIZE, {0.0f, MESSAGE_Y});
    engine::Handle<LevelManager> handle(&level);
    level.GamesPlatformYesButton = AddAnswer(plate->transform(), "GamesPlatformPermissionYes", YES_Y,
                                             &LevelManager::OnGamesPlatformPermissionGranted, handle);
    level.GamesPlatformNoButton = AddAnswer(plate->transform(), "GamesPlatformPermissionNo", NO_Y,
                                            &LevelManager::OnGamesPlatformPermissionRefused, handle);
    level.GamesPlatformPermissionDialogGameObject = dialog;

    engine::GameObject* overlay = MakeCanvas(OVERLAY, camera);
    AddMessage(overlay->transform(), "GamesPlatformSigningIn", {820.0f, 300.0f}, {0.0f, 0.0f});
    level.LoadingOverlayGameObject = overlay;
}

} // namespace game
