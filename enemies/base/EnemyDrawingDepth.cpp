/*
 * Records the sorting order of each sprite, lifecycle handler and armature under an enemy's root,
 * then writes them back lowered by the life's occurrence number. Note has to run before the first
 * Apply, and Apply starts from the noted numbers, so repeated lives never add their shifts
 * together.
 */
#include "enemies/base/EnemyDrawingDepth.h"

#include "engine/anim/Armature.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/fx/RendererLifecycleHandler.h"

namespace game {

// Adds to the lists without clearing them, so it is meant to run once per enemy, before anything
// has been lowered.
void EnemyDrawingDepth::Note(engine::GameObject& root) {
    for (engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprites.emplace_back(renderer, renderer->sortingOrder());
    for (RendererLifecycleHandler* handler : root.GetComponentsInChildren<RendererLifecycleHandler>(true))
        if (const engine::SpriteRenderer* renderer = handler->GetComponent<engine::SpriteRenderer>())
            handlers.emplace_back(handler, renderer->sortingOrder());
    for (engine::Armature* armature : root.GetComponentsInChildren<engine::Armature>(true))
        armatures.emplace_back(armature, armature->sortingOrder());
}

void EnemyDrawingDepth::Apply() const {
    // With STEP at 10 and occurrence 3, a sprite noted at 2040 is drawn at 2010.
    const int lowered = STEP * occurrence;
    for (const auto& [handle, order] : sprites)
        if (engine::SpriteRenderer* renderer = handle.Get())
            renderer->SetSortingOrder(order - lowered);
    // The handlers give their order back as their objects enable, after their enemy's root.
    for (const auto& [handle, order] : handlers)
        if (RendererLifecycleHandler* handler = handle.Get())
            handler->SetOrderInLayer(order - lowered);
    for (const auto& [handle, order] : armatures)
        if (engine::Armature* armature = handle.Get())
            armature->SetSortingOrder(order - lowered);
}

} // namespace game
