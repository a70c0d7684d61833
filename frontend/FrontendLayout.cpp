/*
 * Assembles front-end screens from new objects: a camera, canvases drawn by it, and rects carrying
 * images, texts and buttons. The camera comes first because AddCanvas takes it; MakeRect or
 * MakeStretched then creates an object under a parent, and the Add methods put components on it.
 * MakeButton chains these steps itself, while MakeArmButton copies a registered template and fills
 * in its inner parts. No state is kept between calls, so a screen holds on to the returned
 * pointers it needs later.
 */
#include "frontend/FrontendLayout.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/AnimatedButton.h"

namespace game {

engine::Camera* FrontendLayout::AddCamera(engine::Color background) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.5f);
    camera->SetBackgroundColor(background);
    return camera;
}

engine::Canvas* FrontendLayout::AddCanvas(const char* name, engine::Camera* camera, int sortingOrder) {
    engine::GameObject* canvasObject = engine::GameObject::Create(name);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

engine::RectTransform* FrontendLayout::MakeRect(const char* name, engine::Transform& parent,
                                                engine::Vec2 size, engine::Vec2 position,
                                                engine::Vec2 anchor) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // One point serves as both anchors, so the size stays fixed when the parent's changes. With
    // anchor {0.5, 1} and position {0, -100}, the centre lies 100 units below the middle of the
    // parent's top edge.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* FrontendLayout::MakeStretched(const char* name, engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    // Zero offsets from the corner anchors pin every edge to the parent's, so the rect follows its
    // size.
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

engine::Image* FrontendLayout::AddImage(engine::RectTransform& rect, const std::string& sprite) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // Pictures let the pointer through by default; MakeButton reverses this and the aspect setting
    // for its plate.
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* FrontendLayout::AddPanel(engine::RectTransform& rect, engine::Color color) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    // A panel does not stop taps from reaching what lies behind it unless the caller turns this
    // on.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* FrontendLayout::AddText(engine::RectTransform& rect, int fontSize, bool bold,
                                      engine::Color color) {
    auto* text = rect.gameObject().AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetBold(bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

LocalizedTextMesh* FrontendLayout::AddLocalizedText(engine::RectTransform& rect, int fontSize, bool bold,
                                                    engine::Color color) {
    auto* text = rect.gameObject().AddComponent<engine::RichText>();
    text->SetFontSize(fontSize);
    text->SetBold(bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    // Translations differ in length, so a long one breaks into lines within the rect.
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    // The key is the object's name, so the rect must have been created or renamed with it, as both
    // button builders do.
    return rect.gameObject().AddComponent<LocalizedTextMesh>();
}

MenuButton* FrontendLayout::MakeButton(const char* name, engine::Transform& parent, engine::Vec2 size,
                                       engine::Vec2 position, const std::string& sprite, const char* labelKey,
                                       std::function<void()> onClick) {
    engine::RectTransform* rect = MakeRect(name, parent, size, position);
    engine::Image* plate = AddImage(*rect, sprite);
    // The plate fills the whole rect, even if that stretches the sprite, and is the one part here
    // that catches presses.
    plate->SetPreserveAspect(false);
    plate->SetRaycastTarget(true);
    auto* button = rect->gameObject().AddComponent<MenuButton>();
    button->onClick().AddListener(std::move(onClick));
    // A null key gives a button without a label.
    if (labelKey != nullptr) {
        // The label object is named after the key because that name is what gets translated.
        engine::RectTransform* label = MakeStretched(labelKey, rect->transform());
        AddLocalizedText(*label, 44, true, DARK_TEXT);
    }
    return button;
}

engine::GameObject* FrontendLayout::MakeArmButton(const char* templateName, const char* name,
                                                  engine::Transform& parent, engine::Vec2 anchor,
                                                  engine::Vec2 mount, const char* labelKey,
                                                  std::function<void()> onClick) {
    const engine::Template* arm = engine::Resources::LoadTemplate(templateName);
    // Callers must expect null; in that case no object is created and onClick is dropped.
    if (arm == nullptr)
        return nullptr;
    engine::GameObject* root = engine::Instantiate(*arm, &parent);
    root->SetName(name);
    auto* rect = root->GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    // The arm templates have a root of zero size, so this places the mount itself. For example,
    // anchor {1, 0.5} with mount {150, 0} stands it 150 units beyond the right edge.
    rect->SetAnchoredPosition(mount);
    // The path must match the object names WidgetTemplates builds; if it does not, the arm is
    // still returned, but its label stays untranslated.
    if (engine::Transform* label =
            root->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button/Label")) {
        // Renamed before the component is added, so the key is already in place when it reads the
        // name. From here on the path ending in "Label" no longer finds this object.
        label->gameObject().SetName(labelKey);
        label->gameObject().AddComponent<LocalizedTextMesh>();
    }
    // This shorter path is unaffected by the label's new name.
    if (engine::Transform* button =
            root->transform().Find(std::string(AnimatedButton::BUTTON_SCREW_POINT) + "/Button"))
        if (auto* menuButton = button->gameObject().GetComponent<MenuButton>())
            menuButton->onClick().AddListener(std::move(onClick));
    // Hidden until its screen swings it out.
    root->SetActive(false);
    return root;
}

} // namespace game
