/*
 * Chains two animations to their listeners: the escape reports to the common Listener, the win
 * dance to Mk5Listener.
 */
#include "enemies/saboteur/SaboteurMk5Animation.h"

#include "enemies/saboteur/ISaboteurAnimationListener.h"
#include "enemies/saboteur/ISaboteurMk5AnimationListener.h"

namespace game {

void SaboteurMk5Animation::OnHitNakedAnimationDone() {
    // The callback holds a handle, not this: it may run after the component is gone, and Get then
    // gives null.
    engine::Handle<SaboteurMk5Animation> self(this);
    OnCompletion([self] {
        if (SaboteurMk5Animation* animation = self.Get();
            animation != nullptr && animation->Listener != nullptr)
            animation->Listener->OnReadyToEscape();
    });
    PlayAnimation(ANIM_ESCAPE_DEFEAT_WIN, 4, true);
}

void SaboteurMk5Animation::PlayMk5WonAnimation() {
    engine::Handle<SaboteurMk5Animation> self(this);
    // Registered before PlayAnimation, so the end of the dance finds its callback in place.
    OnCompletion([self] {
        if (SaboteurMk5Animation* animation = self.Get();
            animation != nullptr && animation->Mk5Listener != nullptr)
            animation->Mk5Listener->OnReadyToShowFinalVictory();
    });
    PlayAnimation(ANIM_WIN, 3, true);
}

} // namespace game
