/*
 * Raises the intern's body to its resting point and, once it is there, bobs it up and down on a
 * repeating sequence. Show starts the entrance tween, whose completion passes the resting height
 * to StartHovering.
 */
#include "rhythm/training/TrainingInternAssistantAnimation.h"

#include "engine/anim/Armature.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void TrainingInternAssistantAnimation::Show(float bpm) {
    GetReadyToTap(bpm);
    engine::Armature* body = armature.Get();
    if (body == nullptr)
        return;
    engine::Transform& t = body->transform();
    const engine::Vec2 target = ViewportUtils::GetViewportToWorldPoint({SHOW_VIEWPORT_X, SHOW_VIEWPORT_Y});
    // Both tweens drive the same transform, so a repeated Show must stop them first; a hover left
    // running would pull against the entrance.
    TweenHelper::KillTweenIfPlaying(entrance);
    TweenHelper::KillTweenIfPlaying(hover);
    entrance = engine::Tweens::Move(t, {target.x, target.y, ARMATURE_Z}, SHOW_DURATION)
                   ->OnComplete([this, restY = target.y] { StartHovering(restY); });
}

void TrainingInternAssistantAnimation::StartHovering(float restY) {
    engine::Armature* body = armature.Get();
    if (body == nullptr)
        return;
    engine::Transform& t = body->transform();
    hover = engine::Tweens::NewSequence();
    // One loop sinks 0.2 units in 2 s and returns in 2 s; ending at restY lets the next loop begin
    // without a jump.
    hover->Append(
        engine::Tweens::MoveY(t, restY - HOVER_DEPTH, HOVER_HALF_PERIOD)->SetEase(engine::Ease::InOutCubic));
    hover->Append(engine::Tweens::MoveY(t, restY, HOVER_HALF_PERIOD)->SetEase(engine::Ease::InOutCubic));
    hover->SetLoops(-1)->SetTarget(body);
}

} // namespace game
