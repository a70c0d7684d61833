#include "level/decor/Background.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/widgets/AnimatedItem.h"

namespace game {

void Background::RemoveFrontItems(int maxOrderInLayer) {
    // Inactive objects too: a pooled item activated later must not bring its front sprite back.
    for (engine::SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (renderer->sortingOrder() > maxOrderInLayer)
            renderer->SetEnabled(false);
}

void Background::RemoveMovingDecorItems() {
    for (AnimatedItem* item : gameObject().GetComponentsInChildren<AnimatedItem>(true))
        item->gameObject().SetActive(false);
}

} // namespace game
