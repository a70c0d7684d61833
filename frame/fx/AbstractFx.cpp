/*
 * Plays an animator state on a sprite or image and lets the animation's named events drive the
 * rest. OnCreate looks up the components and subscribes to the animator, Show starts the state,
 * and OnAnimatorEvent routes the end cue to the derived class, which may call Hide or Kill. Both
 * of these tell the listener before they reset anything. Each component is optional, so every use
 * tests its handle.
 */
#include "frame/fx/AbstractFx.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/IFxListener.h"
#include "frame/fx/IIntermediateTriggerFxListener.h"

namespace game {

void AbstractFx::OnCreate() {
    animator = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
    image = GetComponent<engine::Image>();
    if (engine::Animator* a = animator.Get())
        animatorListener =
            a->AddEventListener([this](const engine::AnimatorEvent& e) { OnAnimatorEvent(e); });
}

// The event callback holds a raw `this`, so it must be removed before the effect goes; an id of 0
// means nothing was registered.
void AbstractFx::OnDestroy() {
    if (engine::Animator* a = animator.Get(); a != nullptr && animatorListener != 0)
        a->RemoveEventListener(animatorListener);
    animatorListener = 0;
}

// Switches off both the sprite and the image, whereas Show and Hide touch the image only when
// there is no sprite. The listener is not told here.
void AbstractFx::OnDisable() {
    if (engine::SpriteRenderer* s = sprite.Get())
        s->SetEnabled(false);
    if (engine::Image* i = image.Get())
        i->SetEnabled(false);
    if (engine::Animator* a = animator.Get())
        a->SetEnabled(false);
}

void AbstractFx::Show() {
    engine::Animator* a = animator.Get();
    // Without an animator no end event could arrive to hide the effect, so nothing is shown.
    if (a == nullptr)
        return;
    a->SetEnabled(true);
    if (engine::SpriteRenderer* s = sprite.Get())
        s->SetEnabled(true);
    else if (engine::Image* i = image.Get())
        i->SetEnabled(true);
    a->Play(GetFx());
}

void AbstractFx::Hide() {
    if (Listener != nullptr)
        Listener->OnFxEnded(this);
    ResetAnimator();
    if (engine::Animator* a = animator.Get())
        a->SetEnabled(false);
    if (engine::SpriteRenderer* s = sprite.Get())
        s->SetEnabled(false);
    else if (engine::Image* i = image.Get())
        i->SetEnabled(false);
}

// The listener still receives a live effect, as destruction is requested last.
void AbstractFx::Kill() {
    if (Listener != nullptr)
        Listener->OnFxEnded(this);
    ResetAnimator();
    engine::Destroy(&gameObject());
}

void AbstractFx::OnFxFirstTriggerReached() {
    // The cast gives null both for no listener and for one without the intermediate interface, so
    // the cue is then dropped.
    if (auto* listener = dynamic_cast<IIntermediateTriggerFxListener*>(Listener))
        listener->OnFxFirstTriggerReached(this);
}

void AbstractFx::ResetAnimator() {
    if (engine::Animator* a = animator.Get())
        a->Rebind();
}

void AbstractFx::OnAnimatorEvent(const engine::AnimatorEvent& event) {
    if (event.kind != engine::AnimatorEvent::Kind::Named)
        return;
    if (event.name == HIT_FX_ENDED_EVENT)
        OnHitFxEnded();
    else if (event.name == FIRST_TRIGGER_EVENT)
        OnFxFirstTriggerReached();
}

} // namespace game
