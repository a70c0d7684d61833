/*
 * Restores a sprite's sorting order and visibility each time its object is enabled, and hides it
 * on disabling.
 */
#include "frame/fx/RendererLifecycleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void RendererLifecycleHandler::OnCreate() {
    itemRenderer_ = GetComponent<engine::SpriteRenderer>();
}

// Giving 0 sets the renderer to 0 now but also means "not remembered", so the next enabling takes
// whatever order the renderer then has.
void RendererLifecycleHandler::SetOrderInLayer(int order) {
    initialOrderInLayer_ = order;
    // Before its creation the handler has not looked its renderer up yet.
    engine::SpriteRenderer* renderer =
        itemRenderer_ != nullptr ? itemRenderer_ : GetComponent<engine::SpriteRenderer>();
    if (renderer != nullptr)
        renderer->SetSortingOrder(order);
}

void RendererLifecycleHandler::OnEnable() {
    if (itemRenderer_ == nullptr)
        return;
    // If 5 was remembered and other code has since drawn at 9, enabling brings back 5.
    if (initialOrderInLayer_ != 0)
        itemRenderer_->SetSortingOrder(initialOrderInLayer_);
    else
        initialOrderInLayer_ = itemRenderer_->sortingOrder();
    itemRenderer_->SetEnabled(ShowOnEnabled);
}

void RendererLifecycleHandler::OnDisable() {
    if (itemRenderer_ != nullptr)
        itemRenderer_->SetEnabled(false);
}

} // namespace game
