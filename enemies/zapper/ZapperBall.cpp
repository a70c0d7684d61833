/*
 * Carries one ball from waiting to landing. Init arms it, MoveToTarget starts a tween towards
 * TargetPosition, and the first touch of the site stops that tween, tells the listener and hands
 * over to the hit effect, whose end destroys the ball. TargetPosition must be set before
 * MoveToTarget, which reads it for both the tween and the heading.
 */
#include "enemies/zapper/ZapperBall.h"

#include "enemies/zapper/IZapperBallListener.h"
#include "enemies/zapper/ZapperBallHitFx.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/fx/TweenHelper.h"

#include <algorithm>

namespace game {

void ZapperBall::OnCreate() {
    AbstractFx::OnCreate();
    if (engine::GameObject* hit = HitFxGameObject.Get())
        hitFx = hit->GetComponent<ZapperBallHitFx>();
}

void ZapperBall::OnDisable() {
    TweenHelper::KillTweenIfPlaying(moveTweener);
    moveTweener.reset();
    AbstractFx::OnDisable();
}

void ZapperBall::Init(engine::Vec2 worldPosition, IZapperBallListener* ballListener,
                      ZapperSpeedConfiguration speed) {
    transform().SetPosition({worldPosition.x, worldPosition.y, 0.0f});
    listener = ballListener;
    zapperSpeedConfiguration = speed;
    isFlying = false;
    hasHit = false;
}

void ZapperBall::MoveToTarget() {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    transform().SetParent(camera != nullptr ? &camera->transform() : nullptr, true);
    TweenHelper::KillTweenIfPlaying(moveTweener);
    isFlying = true;
    // The tween is speed based, so a configured 0 or less is raised to 1 to keep the ball moving.
    const float speed = static_cast<float>(std::max(zapperSpeedConfiguration.AttackLaser, 1));
    moveTweener = engine::Tweens::Move(transform(), {TargetPosition.x, TargetPosition.y, 0.0f}, speed);
    moveTweener->SetSpeedBased()->SetEase(engine::Ease::Linear);
    // Turned along its flight.
    const engine::Vec2 way = TargetPosition - transform().position().xy();
    // The angle is measured from +x: a target directly to the right gives 0 degrees.
    transform().SetEulerAngles({0.0f, 0.0f, engine::Vec2::SignedAngle({1.0f, 0.0f}, way)});
}

// Before launch this only stores the target, which the later MoveToTarget picks up.
void ZapperBall::UpdateMoving(engine::Vec2 position) {
    TargetPosition = position;
    if (isFlying)
        MoveToTarget();
}

void ZapperBall::OnTriggerEnter(engine::Collider2D& collision) {
    if (!isFlying || hasHit || !collision.gameObject().CompareTag(SITE_TAG))
        return;
    // hasHit holds until the next Init, so a second contact can't report again even if the ball is
    // relaunched.
    hasHit = true;
    isFlying = false;
    TweenHelper::KillTweenIfPlaying(moveTweener);
    // The listener is cleared before the call, so it is already detached while it reacts.
    IZapperBallListener* told = listener.Get();
    listener = nullptr;
    if (told != nullptr)
        told->OnZapperBallTargetReached();
    if (ZapperBallHitFx* hit = hitFx.Get()) {
        hit->Listener = this;
        hit->gameObject().SetActive(true);
        hit->Show();
    } else {
        engine::Destroy(&gameObject());
    }
    if (engine::SpriteRenderer* s = spriteComponent())
        s->SetEnabled(false);
    if (engine::Animator* a = animatorComponent())
        a->SetEnabled(false);
}

void ZapperBall::OnFxEnded(AbstractFx* fx) {
    // The null test matters because an expired hitFx also yields null and would match.
    if (fx != nullptr && fx == hitFx.Get())
        engine::Destroy(&gameObject());
}

} // namespace game
