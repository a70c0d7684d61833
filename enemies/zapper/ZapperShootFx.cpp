/*
 * Ties a ball to one play of the flash: Show stores the ball, and the animator's named event later
 * hands it to ShootListener.
 */
#include "enemies/zapper/ZapperShootFx.h"

#include "enemies/zapper/IZapperShootListener.h"
#include "enemies/zapper/ZapperBall.h"

namespace game {

void ZapperShootFx::OnCreate() {
    AbstractFx::OnCreate();
    if (engine::Animator* a = animatorComponent())
        shootListener = a->AddEventListener([this](const engine::AnimatorEvent& event) {
            if (event.kind == engine::AnimatorEvent::Kind::Named && event.name == SHOOT_READY_EVENT)
                OnShootReady();
        });
}

void ZapperShootFx::OnDestroy() {
    // The callback captures `this`, so it must not outlive the effect; an id of 0 means nothing
    // was subscribed.
    if (engine::Animator* a = animatorComponent(); a != nullptr && shootListener != 0)
        a->RemoveEventListener(shootListener);
    shootListener = 0;
    AbstractFx::OnDestroy();
}

void ZapperShootFx::Show(ZapperBall* ball) {
    // Stored before the flash starts, so the event finds this ball.
    zapperBall = ball;
    AbstractFx::Show();
}

void ZapperShootFx::OnShootReady() {
    if (ShootListener != nullptr)
        ShootListener->OnShootReady(zapperBall.Get());
}

} // namespace game
