#include "frame/fx/RendererLifecycleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void RendererLifecycleHandler::OnCreate() {
    itemRenderer_ = GetComponent<engine::SpriteRenderer>();
}

void RendererLifecycleHandler::OnEnable() {
    if (itemRenderer_ == nullptr)
        return;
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
