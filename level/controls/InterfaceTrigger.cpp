/*
 * Fits a trigger box to the rectangle beside it, on enabling and then in every late update. The
 * last fitted rectangle is kept, so size and offset are written just when it changes.
 */
#include "level/controls/InterfaceTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/core/LogManager.h"

namespace game {

void InterfaceTrigger::OnCreate() {
    trigger = GetComponent<engine::BoxCollider2D>();
    rectTransform = GetComponent<engine::RectTransform>();
    if (trigger.Get() == nullptr || rectTransform.Get() == nullptr)
        LogManager::Instance().LogWarning("InterfaceTrigger",
                                          gameObject().name() + " has no box collider or no rectangle");
    if (engine::BoxCollider2D* box = trigger.Get())
        box->SetIsTrigger(true);
}

void InterfaceTrigger::OnEnable() {
    // Forgets the last fit, so an unchanged rectangle is written to the box again unless it is all
    // zeros.
    fitted = {};
    Fit();
}

void InterfaceTrigger::OnLateUpdate() {
    Fit();
}

void InterfaceTrigger::Fit() {
    engine::BoxCollider2D* box = trigger.Get();
    engine::RectTransform* rect = rectTransform.Get();
    if (box == nullptr || rect == nullptr)
        return;
    const engine::Canvas* canvas = rect->canvas();
    const bool inWorld = canvas != nullptr && canvas->drawSpace() == engine::DrawSpace::World;
    // Comes before the early return below, since the canvas can change its draw space while the
    // rectangle stays the same.
    if (box->enabled() != inWorld)
        box->SetEnabled(inWorld);
    const engine::Rect local = rect->rect();
    if (local == fitted)
        return;
    fitted = local;
    box->SetSize({local.width, local.height});
    box->SetOffset(local.center());
}

} // namespace game
