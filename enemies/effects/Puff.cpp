/*
 * Starts several independent tweens on one object and lets the fade decide when it goes. Init has
 * to come before OnStart, which reads the scale and the drift that Init leaves.
 */
#include "enemies/effects/Puff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
/// A duration of 1 to 2.9 s, in tenths.
float RandomTenths() {
    return static_cast<float>(engine::Random::Instance().Range(10, 30)) / 10.0f;
}
} // namespace

void Puff::OnCreate() {
    sprite = GetComponent<engine::SpriteRenderer>();
}

void Puff::Init(engine::Vec3 direction, float scale) {
    transform().SetLocalScale(transform().localScale() * scale);
    moveDirection = direction;
}

void Puff::OnStart() {
    engine::Transform& t = transform();
    t.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::Instance().Range(0, 360))});
    // Range leaves out its upper bound, so the angle passed runs from -70 to 109.
    engine::Tweens::RotateZ(t, static_cast<float>(engine::Random::Instance().Range(-90, 90) + 20),
                            RandomTenths());
    engine::Tweens::Scale(t, t.localScale() * ScaleMultiplier, RandomTenths());
    engine::GameObject* self = &gameObject();
    // The other tweens draw their own durations, so a fade of 1 s cuts a 2.9 s turn short.
    if (sprite != nullptr)
        engine::Tweens::Fade(*sprite, 0.0f, RandomTenths())
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([self] { engine::Destroy(self); });
    else
        engine::Destroy(self);
    if (moveDirection.x != 0.0f || moveDirection.y != 0.0f || moveDirection.z != 0.0f) {
        const engine::Vec3 p = t.position();
        // The direction is an offset, not a speed; z goes to 0.
        engine::Tweens::Move(t, {p.x + moveDirection.x, p.y + moveDirection.y, 0.0f}, RandomTenths())
            ->SetEase(engine::Ease::OutCirc);
    }
}

} // namespace game
