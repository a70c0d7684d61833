/*
 * Drives one lamp with two independent sets of tweens: a pair of opposite fades for the lit and
 * unlit sprites, and one tween for size. Each new fade or scaling first kills the tween it
 * replaces, so two never pull on the same value. The methods that change the size depend on the
 * resting scale, which OnStart records once and which they request themselves.
 */
#include "level/workers/EmpLoad.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

/// Fades the sprite to `alpha` over `duration`; at once when the duration is not above 0.
std::shared_ptr<engine::Tweener> FadeTo(engine::SpriteRenderer* renderer, float alpha, float duration) {
    if (renderer == nullptr)
        return nullptr;
    if (duration <= 0.0f) {
        renderer->SetColor(renderer->color().WithAlpha(alpha));
        return nullptr;
    }
    return engine::Tweens::Fade(*renderer, alpha, duration)->SetEase(engine::Ease::Linear);
}

void KillTween(std::shared_ptr<engine::Tweener>& tween) {
    if (tween)
        tween->Kill();
    tween.reset();
}

} // namespace

void EmpLoad::OnCreate() {
    // The flash may sit on the lamp itself or on a child drawn over it.
    flashAnimator = GetComponentInChildren<engine::Animator>(true);
}

// Recorded once, because a reading taken during growth would become the new base: from a scale of
// 1 the lamp grows to 1.2, and a second reading would make the next target 1.44.
void EmpLoad::OnStart() {
    if (!initialScaleTaken) {
        initialScale_ = transform().localScale().x;
        initialScaleTaken = true;
    }
}

void EmpLoad::KillFades() {
    KillTween(onTween);
    KillTween(offTween);
}

void EmpLoad::Show(float duration) {
    // A lamp lit before its first frame still needs its resting scale.
    OnStart();
    isShowing = true;
    if (engine::Animator* animator = flashAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Rebind();
        animator->Play(FX_FLASH);
    }
    // A growth still running would overwrite the scale set below, so it ends first.
    KillTween(scaleTween);
    engine::Vec3 scale = transform().localScale();
    transform().SetLocalScale({initialScale_, initialScale_, scale.z});

    KillFades();
    offTween = FadeTo(Off.Get(), 0.0f, duration);
    onTween = FadeTo(On.Get(), 1.0f, duration);
    // Without a tween (no lit sprite, or a duration not above 0) no completion will come, so the
    // flag is cleared here.
    if (onTween)
        onTween->OnComplete([this] { isShowing = false; });
    else
        isShowing = false;
}

void EmpLoad::Hide(float duration) {
    KillFades();
    onTween = FadeTo(On.Get(), 0.0f, duration);
    offTween = FadeTo(Off.Get(), 1.0f, duration);
}

void EmpLoad::ShowRegeneration(float duration) {
    OnStart();
    KillTween(scaleTween);
    const float target = initialScale_ * MAX_SCALE_FACTOR;
    scaleTween = engine::Tweens::Scale(transform(), {target, target, transform().localScale().z}, duration);
}

void EmpLoad::ResetScale() {
    OnStart();
    KillTween(scaleTween);
    scaleTween = engine::Tweens::Scale(
        transform(), {initialScale_, initialScale_, transform().localScale().z}, RESET_SCALE_DURATION);
}

} // namespace game
