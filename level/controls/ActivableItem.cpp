/*
 * Keeps the graphics gathered at enabling as handles, so one destroyed in between is skipped when
 * they are switched off, and one added in between is left alone.
 */
#include "level/controls/ActivableItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void ActivableItem::OnEnable() {
    graphics_.clear();
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetEnabled(true);
        graphics_.emplace_back(graphic);
    }
}

void ActivableItem::OnDisable() {
    for (const auto& graphic : graphics_)
        if (engine::Graphic* g = graphic.Get())
            g->SetEnabled(false);
}

} // namespace game
