/*
 * Reads sizes from the world bounds of components, looks up children and attaches press buttons.
 * Where a component or object is absent, sizes come back as negative infinity and child lookups as
 * null, so callers must test the answer before doing arithmetic with it or following it.
 */
#include "frame/core/GameObjectUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/widgets/PointerDownButton.h"

#include <utility>

namespace game {

engine::Vec2 GameObjectUtils::GetRendererSize(const engine::GameObject* gameObject) {
    if (gameObject == nullptr)
        return UNKNOWN_SIZE;
    // The component may be absent; the overload taking a renderer handles the null.
    return GetRendererSize(gameObject->GetComponent<engine::SpriteRenderer>());
}

engine::Vec2 GameObjectUtils::GetRendererSize(const engine::SpriteRenderer* renderer) {
    if (renderer == nullptr)
        return UNKNOWN_SIZE;
    return renderer->bounds().size();
}

engine::Vec2 GameObjectUtils::GetColliderSize(const engine::GameObject* gameObject) {
    if (gameObject == nullptr)
        return UNKNOWN_SIZE;
    const auto* collider = gameObject->GetComponent<engine::Collider2D>();
    if (collider == nullptr)
        return UNKNOWN_SIZE;
    return collider->bounds().size();
}

engine::Button* GameObjectUtils::AddButton(engine::GameObject& gameObject, std::function<void()> call) {
    auto* button = gameObject.AddComponent<PointerDownButton>();
    // The handler is moved into the button, which then owns it and whatever it captured.
    button->OnPointerDownAction = std::move(call);
    return button;
}

engine::GameObject* GameObjectUtils::FirstChild(engine::GameObject* object) {
    // The null test must come first, and the count test keeps GetChild(0) from being asked for a
    // child that does not exist.
    if (object == nullptr || object->transform().childCount() == 0)
        return nullptr;
    return &object->transform().GetChild(0)->gameObject();
}

engine::GameObject* GameObjectUtils::FindChild(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t == nullptr ? nullptr : &t->gameObject();
}

} // namespace game
