/*
 * Turns a named animation event into the report of an enemy's death: the subscription made at
 * creation runs the explosion handler, which tells the listener and hides the effect.
 */
#include "enemies/effects/EnemyDeathFx.h"

#include "enemies/base/IEnemyDeathFxListener.h"

#include <typeinfo>

namespace game {

void EnemyDeathFx::OnCreate() {
    AbstractFx::OnCreate();
    if (engine::Animator* a = animatorComponent())
        explosionListener = a->AddEventListener([this](const engine::AnimatorEvent& event) {
            if (event.kind == engine::AnimatorEvent::Kind::Named && event.name == EXPLOSION_EVENT)
                OnEnemyDiedInExplosion();
        });
}

void EnemyDeathFx::OnDestroy() {
    if (engine::Animator* a = animatorComponent(); a != nullptr && explosionListener != 0)
        a->RemoveEventListener(explosionListener);
    // Zero stands for no subscription, so a second pass removes nothing.
    explosionListener = 0;
    AbstractFx::OnDestroy();
}

void EnemyDeathFx::OnEnemyDiedInExplosion() {
    if (Listener != nullptr) {
        auto* deathListener = dynamic_cast<IEnemyDeathFxListener*>(Listener);
        if (deathListener == nullptr)
            throw std::bad_cast();
        deathListener->OnEnemyExploded(this);
    }
    Hide();
}

void EnemyDeathFx::HideUnlessHidden() {
    // Hiding disables the animator.
    engine::Animator* a = animatorComponent();
    // An animator still enabled means that the effect is showing, and only then is there something
    // to hide.
    if (a != nullptr && a->enabled())
        Hide();
}

} // namespace game
