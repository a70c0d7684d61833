#pragma once
// Base of the kinds' death effects: its animation raises "OnEnemyDiedInExplosion" at the explosion
// frame, which tells the listener OnEnemyExploded and then hides the effect.

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class EnemyDeathFx : public AbstractFx {
public:
    static constexpr const char* EXPLOSION_EVENT = "OnEnemyDiedInExplosion";

    void OnCreate() override;
    void OnDestroy() override;
    /// The explosion frame. A listener that is not an IEnemyDeathFxListener is a programming error
    /// (std::bad_cast); without a listener the effect only hides.
    void OnEnemyDiedInExplosion();

protected:
    /// The end of the animation of an effect that sits in a pooled enemy: it hides, so the next
    /// life still has it, and does nothing when the explosion frame has already hidden it.
    void HideUnlessHidden();

private:
    engine::Animator::ListenerId explosionListener = 0;
};

} // namespace game
