/*
 * Writes a number into a text, coloured red for a steal and blue for a restore, then flies the
 * object to a point at constant speed. Move ends the object's life, so the label must be
 * initialised before it.
 */
#include "level/gauges/StolenPointsIndicator.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void StolenPointsIndicator::OnCreate() {
    if (engine::GameObject* text = PointsTextGameObject.Get())
        pointsText = text->GetComponent<engine::Text>();
}

void StolenPointsIndicator::OnDestroy() {
    // Stops the flight if the object goes early, so the tween no longer drives its transform.
    if (moveTweener != nullptr && moveTweener->IsActive())
        moveTweener->Kill(false);
    moveTweener = nullptr;
}

void StolenPointsIndicator::Init(int points) {
    if (engine::Text* text = pointsText.Get())
        text->SetText(std::to_string(points));
}

void StolenPointsIndicator::InitForSteal(int points) {
    Init(points);
    if (engine::Text* text = pointsText.Get())
        text->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
}

void StolenPointsIndicator::InitForRestore(int points) {
    Init(points);
    if (engine::Text* text = pointsText.Get())
        text->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
}

void StolenPointsIndicator::Move(engine::Vec2 target) {
    // A second call replaces the flight and starts from the current position.
    if (moveTweener != nullptr && moveTweener->IsActive())
        moveTweener->Kill(false);
    engine::Transform& t = gameObject().transform();
    const engine::Vec3 end{target.x, target.y, 0.0f};
    // Distance over speed keeps the pace equal for near and far targets: 6 units at 3 per second
    // take 2 seconds.
    const float duration = engine::Vec3::Distance(t.position(), end) / MOVE_SPEED;
    engine::GameObject* self = &gameObject();
    moveTweener = engine::Tweens::Move(t, end, duration)->SetEase(engine::Ease::Linear)->OnComplete([self] {
        engine::Destroy(self);
    });
}

} // namespace game
