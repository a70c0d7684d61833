/*
 * Keeps a picture breathing by chaining half breaths: each one's completion starts the opposite
 * half, until disabling kills the running tween.
 */
#include "enemies/dummy/DummyButton.h"

#include "enemies/dummy/DummyArms.h"
#include "enemies/dummy/DummyBreath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void DummyButton::OnEnable() {
    // Read before the first half starts, because the breaths and the reset in OnDisable measure
    // from it.
    initialScaleY = transform().localScale().y;
    Breathe(true);
    if (engine::GameObject* arms = ArmsGameObject.Get())
        if (auto* turning = arms->GetComponent<DummyArms>())
            turning->StartTurning();
}

void DummyButton::OnDisable() {
    TweenHelper::KillTweenIfPlaying(breathingTween);
    breathingTween.reset();
    const engine::Vec3 scale = transform().localScale();
    // A killed tween can leave the scale in mid-breath, and the next OnEnable would take that for
    // the resting scale.
    transform().SetLocalScale({scale.x, initialScaleY, scale.z});
}

void DummyButton::Breathe(bool in) {
    breathingTween = DummyBreath::Half(transform(), initialScaleY, in);
    // A handle, so a completion after the picture is gone ends the chain.
    engine::Handle<DummyButton> self(this);
    breathingTween->OnComplete([self, in] {
        if (DummyButton* button = self.Get(); button != nullptr && button->isActiveAndEnabled())
            button->Breathe(!in);
    });
}

bool DummyButton::IsBreathing() const {
    return breathingTween && breathingTween->IsPlaying();
}

} // namespace game
