/*
 * Adds the bar's current scaled width to the marker's x stored at start, so the marker follows the
 * bar without drifting from frame to frame.
 */
#include "level/controls/IndicatorGaugeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void IndicatorGaugeView::OnStart() {
    initialPositon = transform().localPosition().x;
}

void IndicatorGaugeView::OnUpdate() {
    if (!bar_) {
        engine::GameObject* target = TargetGameObject.Get();
        if (target == nullptr)
            return;
        bar_ = target->GetComponent<engine::RectTransform>();
    }
    engine::RectTransform* bar = bar_.Get();
    if (bar == nullptr)
        return;
    const float width = bar->rect().width * bar->transform().localScale().x;
    const engine::Vec3 p = transform().localPosition();
    // A width of 200 at scale 0.5 and a start x of 10 give x 110; z is set to 0.
    transform().SetLocalPosition({width + initialPositon, p.y, 0.0f});
}

} // namespace game
