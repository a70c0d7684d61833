/*
 * Creates small pieces of interface and scene, and configures them in one call. Centred and
 * Stretched create a new child object and return its rect; AddImage and AddText then put their
 * component on the object that owns that rect. AddSprite does the same for a world object the
 * caller already has. Nothing is remembered between calls, so the returned pointer is how a caller
 * adjusts a piece further.
 */
#include "frame/widgets/TemplateParts.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

engine::RectTransform* TemplateParts::Centred(const char* name, engine::Transform* parent, engine::Vec2 size,
                                              engine::Vec2 position, engine::Vec2 pivot) {
    // Both anchors are the same point, so the size does not depend on the parent's. The pivot is
    // the spot that lands on `position`: for a 300-unit arm, MakeArm passes 28 / 300, about 0.093,
    // as its x, which puts the hole and not the middle there.
    return engine::RectTransform::CreateObject(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, size,
                                               position);
}

engine::RectTransform* TemplateParts::Stretched(const char* name, engine::Transform* parent,
                                                engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
    engine::RectTransform* rect =
        engine::RectTransform::CreateObject(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors are the parent's opposite corners, so these two offsets decide the final edges;
    // the zero size and position above are only starting values.
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

engine::Image* TemplateParts::AddImage(engine::RectTransform* rect, const char* sprite, engine::Color color,
                                       bool raycastTarget) {
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    if (sprite != nullptr)
        image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text* TemplateParts::AddText(engine::RectTransform* rect, int fontSize, bool bold,
                                     engine::Color color) {
    auto* text = rect->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetBold(bold);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Keeps a label from catching the press meant for the image beneath it.
    text->SetRaycastTarget(false);
    return text;
}

engine::SpriteRenderer* TemplateParts::AddSprite(engine::GameObject& object, const char* sprite,
                                                 const char* layer, int order, engine::Vec2 size) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize(size);
    if (layer != nullptr)
        renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::Camera* TemplateParts::AddMainCamera(float orthographicSize, engine::Color background) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(orthographicSize);
    camera->SetBackgroundColor(background);
    return camera;
}

engine::GameObject* TemplateParts::InstantiateIfRegistered(const char* path, engine::Transform* parent) {
    // A missing template is an ordinary result, tested before Instantiate because that call
    // dereferences the pointer.
    const engine::Template* tmpl = engine::Templates::Instance().Find(path);
    return tmpl == nullptr ? nullptr : engine::Instantiate(*tmpl, parent);
}

} // namespace game
