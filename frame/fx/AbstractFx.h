#pragma once
// Base of every visual effect: an animator state shown on the effect's sprite renderer (or its
// interface image), then hidden or destroyed when the animation says it has ended. The animation
// calls "OnHitFxEnded" at its end and may call "OnFxFirstTriggerReached" on the way (named animator
// events); the owner hears of the end through its IFxListener.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class IFxListener;

class AbstractFx : public engine::Component {
public:
    /// Names of the animator events the effects' animations raise.
    static constexpr const char* HIT_FX_ENDED_EVENT = "OnHitFxEnded";
    static constexpr const char* FIRST_TRIGGER_EVENT = "OnFxFirstTriggerReached";

    /// Set by the owner; may be null. Owners clear it before they go away.
    IFxListener* Listener = nullptr;

    /// Takes the animator, sprite renderer and image of its object.
    void OnCreate() override;
    /// Hides the sprite renderer and the image and disables the animator, where present.
    void OnDisable() override;
    void OnDestroy() override;

    /// With an animator: enables it, shows the sprite renderer (else the image) and plays the state
    /// GetFx() names. The object itself is not activated: owners of pooled effects do that first.
    virtual void Show();
    /// The end of the effect's animation; each effect hides, destroys itself or does more.
    virtual void OnHitFxEnded() = 0;
    /// The animator state Show() plays.
    virtual std::string GetFx() const = 0;

    /// Tells the listener, resets the animator to its default pose and disables it, and hides the
    /// sprite renderer (else the image).
    void Hide();
    /// Tells the listener, resets the animator and destroys the effect's object.
    void Kill();
    /// The intermediate cue: passed on when the listener wants it.
    void OnFxFirstTriggerReached();

protected:
    engine::Animator* animatorComponent() const { return animator.Get(); }
    engine::SpriteRenderer* spriteComponent() const { return sprite.Get(); }
    engine::Image* imageComponent() const { return image.Get(); }

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<engine::Image> image;

private:
    void OnAnimatorEvent(const engine::AnimatorEvent& event);
    void ResetAnimator();

    engine::Animator::ListenerId animatorListener = 0;
};

} // namespace game
