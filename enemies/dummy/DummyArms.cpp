#include "enemies/dummy/DummyArms.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void DummyArms::StartTurning() {
    TweenHelper::KillTweenIfPlaying(turn);
    // Relative: an absolute end a whole turn away is the start itself, reached the short way round
    // by not turning at all.
    turn = engine::Tweens::LocalRotateZ(transform(), rotationAngle, DummyArmsRotationSpeed);
    turn->SetRelative()
        ->SetSpeedBased()
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Incremental);
}

void DummyArms::OnDisable() {
    TweenHelper::KillTweenIfPlaying(turn);
    turn.reset();
}

bool DummyArms::IsTurning() const {
    return turn && turn->IsPlaying();
}

} // namespace game
