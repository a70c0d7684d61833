#include "enemies/dummy/DummyArms.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void DummyArms::StartTurning() {
    TweenHelper::KillTweenIfPlaying(turn);
    engine::Transform& t = transform();
    const float start = t.localEulerAngles().z;
    turn = engine::Tweens::LocalRotateZ(t, start + rotationAngle, DummyArmsRotationSpeed);
    turn->SetSpeedBased()->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Incremental);
}

void DummyArms::OnDisable() {
    TweenHelper::KillTweenIfPlaying(turn);
    turn.reset();
}

bool DummyArms::IsTurning() const {
    return turn && turn->IsPlaying();
}

} // namespace game
