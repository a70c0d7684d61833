/*
 * Moves a hand image in one of three looping motions: a tap, a downward slice, or a nudge and
 * back. Each Play method builds one cycle and hands it to StartCycle, which replaces the running
 * one. When a cycle ends, OnCycleEnd reads shouldMove to go on or finish, which lets StopMoving
 * wait for the hand to complete its motion. Init has to supply the beat duration before a tap or
 * nudge is built, because the lengths are fixed at that moment.
 */
#include "rhythm/intern/HandAssistantManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "frame/fx/FadeUtils.h"
#include "frame/fx/TweenHelper.h"

#include <cmath>

namespace game {

void HandAssistantManager::OnCreate() {
    // Show reads this flag on enabling. The Play methods set it as well, so a hand enabled again
    // while it is set starts the motion named by Movement, whichever one ran before.
    shouldMove = MoveOnAwake;
    if (engine::GameObject* hand = HandGameObject.Get())
        image = hand->GetComponent<engine::Image>();
    if (!image)
        engine::Log::Error(TAG, "no hand image under " + gameObject().name());
}

void HandAssistantManager::OnEnable() {
    Show();
}

engine::Image* HandAssistantManager::GetImage() const {
    return image.Get();
}

bool HandAssistantManager::IsMoving() const {
    return movement && movement->IsActive();
}

void HandAssistantManager::Init(float beat) {
    beatDuration = beat;
}

void HandAssistantManager::Show() {
    transform().SetLocalScale({Scale, Scale, Scale});
    if (shouldMove) {
        switch (Movement) {
        case MovementType::TAP:
            PlayTapMovement();
            break;
        case MovementType::SHOW:
            PlayShowMovement(true);
            break;
        case MovementType::SLICE:
            PlaySliceMovement();
            break;
        }
    }
    if (ShowHalo)
        if (engine::GameObject* halo = HaloGameObject.Get())
            halo->SetActive(true);
}

void HandAssistantManager::KillMovement() {
    if (movement) {
        movement->Kill();
        movement = nullptr;
    }
}

void HandAssistantManager::StartCycle(std::shared_ptr<engine::Sequence> cycle) {
    // The old cycle goes first, so that two sequences never pull the same transform in different
    // directions.
    KillMovement();
    // One sequence loops for ever, so every cycle lasts exactly its length and a tap keeps to
    // the beat; the callback at its end decides whether another cycle follows.
    cycle->AppendCallback([this] { OnCycleEnd(); });
    cycle->SetLoops(-1)->SetTarget(&gameObject());
    movement = std::move(cycle);
}

void HandAssistantManager::OnCycleEnd() {
    if (shouldMove)
        return;
    KillMovement();
    gameObject().SetActive(false);
    // The callback is moved out and the member cleared before the call, so a callback that calls
    // StopMoving again can store a new one without it being wiped here. The object is already
    // inactive by then, which leaves the callback free to enable it again.
    Callback callback = std::move(stopMovingCallback);
    stopMovingCallback = nullptr;
    if (callback)
        callback();
}

// Builds a turn about the local x axis by `degrees` from the angle found at its start, since the
// tween is relative. The setter reads the current angles and replaces x alone, so a turn about z
// running at the same time is kept.
std::shared_ptr<engine::Tweener> HandAssistantManager::RotateLocalX(float degrees, float duration) {
    engine::Transform* t = &transform();
    auto tween = engine::Tweens::To([t] { return t->localEulerAngles().x; },
                                    [t](float x) {
                                        engine::Vec3 e = t->localEulerAngles();
                                        e.x = x;
                                        t->SetLocalEulerAngles(e);
                                    },
                                    degrees, duration);
    tween->SetRelative()->SetTarget(&gameObject());
    return tween;
}

void HandAssistantManager::PlayTapMovement() {
    shouldMove = true;
    if (engine::Image* picture = image.Get()) {
        // An earlier fade is stopped first, or two tweens would write the alpha of the same image.
        TweenHelper::KillTweenIfPlaying(fade);
        fade = FadeUtils::FadeImageIn(*picture, HandFadeInDuration, HandFadeInEase);
    }
    engine::Transform& t = transform();
    // The cycle ends at this enlarged scale, so starting from it lets the loop repeat without a
    // jump in size.
    t.SetLocalScale({HandTapScaleUpFactor, HandTapScaleUpFactor, HandTapScaleUpFactor});
    const float startY = t.localPosition().y;
    const float up = HandTapMoveUpDurationFactor * beatDuration;
    const float down = HandTapMoveDownDurationFactor * beatDuration;
    auto cycle = engine::Tweens::NewSequence();
    cycle->Append(engine::Tweens::MoveLocalY(t, startY + TAP_MOVE_DISTANCE, up)->SetEase(HandTapMoveUpEase));
    cycle->Join(engine::Tweens::Scale(t, 1.0f, up)->SetEase(HandTapMoveUpEase));
    cycle->Join(RotateLocalX(HandTapRotateInAngle, up)->SetEase(HandTapMoveUpEase));
    cycle->Append(engine::Tweens::MoveLocalY(t, startY, down)->SetEase(HandTapMoveDownEase));
    cycle->Join(engine::Tweens::Scale(t, HandTapScaleUpFactor, down)->SetEase(HandTapMoveDownEase));
    cycle->Join(RotateLocalX(-HandTapRotateInAngle, up)->SetEase(HandTapMoveDownEase));
    StartCycle(std::move(cycle));
}

void HandAssistantManager::PlaySliceMovement() {
    shouldMove = true;
    engine::Transform& t = transform();
    const float startY = t.localPosition().y;
    auto cycle = engine::Tweens::NewSequence();
    // A step of no duration sets the starting height before the fade in, as the cycle ends
    // SLICE_MOVE_DISTANCE lower.
    cycle->Append(engine::Tweens::MoveLocalY(t, startY, 0.0f));
    if (engine::Image* picture = image.Get()) {
        // Each cycle fades in from nothing: the fade's start value is the one it finds first.
        TweenHelper::KillTweenIfPlaying(fade);
        engine::Color hidden = picture->color();
        hidden.a = FadeUtils::ALPHA_OUT;
        picture->SetColor(hidden);
        FadeUtils::ShowImage(*picture);
        cycle->Append(
            engine::Tweens::Fade(*picture, FadeUtils::ALPHA_IN, HandFadeInDuration)->SetEase(HandFadeInEase));
    }
    cycle->Append(engine::Tweens::MoveLocalY(t, startY - SLICE_MOVE_DISTANCE, HandSliceMoveDownDuration)
                      ->SetEase(HandSliceMoveDownEase));
    // The hand fades out at the bottom, so its return to the top for the next cycle is not seen.
    if (engine::Image* picture = image.Get())
        cycle->Append(engine::Tweens::Fade(*picture, FadeUtils::ALPHA_OUT, HandFadeOutDuration)
                          ->SetEase(HandFadeOutEase));
    StartCycle(std::move(cycle));
}

// Nudges the hand from its present position and back, sideways or vertically by handOrientation.
// The z angle is read once, here, so a turn still running counts with the angle it has reached so
// far.
void HandAssistantManager::PlayShowMovement(bool fadeIn) {
    engine::Transform& t = transform();
    const engine::Vec3 start = t.localPosition();
    engine::Vec3 target = start;
    if (handOrientation == HandOrientation::HORIZONTAL) {
        // The z angle in [0, 360): a hand turned into (0, 180] points left and nudges left.
        float angle = std::fmod(t.localEulerAngles().z, 360.0f);
        // fmod keeps the sign of its first argument: -90 stays -90 and becomes 270 here, which
        // nudges right.
        if (angle < 0.0f)
            angle += 360.0f;
        // The signed result is stored back in ShowMoveMagnitude, so the sign of an earlier call
        // has to be removed first: -20 left by a hand at 90 degrees becomes +20 for one at 270.
        const float magnitude = std::fabs(ShowMoveMagnitude);
        ShowMoveMagnitude = angle > 0.0f && angle <= 180.0f ? -magnitude : magnitude;
        target.x += ShowMoveMagnitude;
    } else {
        target.y += ShowMoveMagnitude;
    }
    shouldMove = true;
    if (fadeIn)
        if (engine::Image* picture = image.Get()) {
            TweenHelper::KillTweenIfPlaying(fade);
            fade = FadeUtils::FadeImageIn(*picture, HandFadeInDuration, HandFadeInEase);
        }
    auto cycle = engine::Tweens::NewSequence();
    cycle->Append(engine::Tweens::MoveLocal(t, target, HandShowMoveUpDurationFactor * beatDuration)
                      ->SetEase(HandShowMoveUpEase));
    cycle->Append(engine::Tweens::MoveLocal(t, start, HandShowMoveDownDurationFactor * beatDuration)
                      ->SetEase(HandShowMoveDownEase));
    StartCycle(std::move(cycle));
}

void HandAssistantManager::SetPositionAndZRotation(engine::Vec2 position, HandOrientation orientation,
                                                   int zRotation, Callback callback) {
    handOrientation = orientation;
    engine::Transform& t = transform();
    // With the angles zeroed, the relative turn below ends at zRotation itself, whatever the
    // hand's angle was before: 90 ends at 90, not at 90 more than the last turn.
    t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    TweenHelper::KillTweenIfPlaying(glide);
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::LocalRotateZ(t, static_cast<float>(zRotation), MoveToNewPositionDuration)
                         ->SetRelative());
    sequence->Join(engine::Tweens::Move(t, {position.x, position.y, 0.0f}, MoveToNewPositionDuration));
    sequence->SetTarget(&gameObject())->OnComplete([callback = std::move(callback)] {
        if (callback)
            callback();
    });
    glide = sequence;
}

// An immediate stop kills the cycle, the glide and the fade where they are, calls back at once and
// leaves the object active. Otherwise the current cycle plays to its end, and OnCycleEnd then
// disables the object and calls back.
void HandAssistantManager::StopMoving(bool immediate, Callback callback) {
    if (immediate) {
        KillMovement();
        TweenHelper::KillTweenIfPlaying(glide);
        TweenHelper::KillTweenIfPlaying(fade);
        if (callback)
            callback();
        return;
    }
    // The callback and the flag have to be set before the check below, because OnCycleEnd may run
    // right there and uses both.
    stopMovingCallback = std::move(callback);
    shouldMove = false;
    if (!IsMoving()) {
        // No cycle to finish: the end comes now.
        OnCycleEnd();
    }
}

void HandAssistantManager::PlayTapMovementAfterConsistentDelay() {
    // Waits as long as the downward part of a tap: a factor of 0.5 and a beat of 0.6 s give 0.3 s.
    StartRoutine(TapAfter(HandTapMoveDownDurationFactor * beatDuration));
}

engine::Routine HandAssistantManager::TapAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The tap is built after the wait, so it takes the position and beat duration of that moment.
    PlayTapMovement();
}

} // namespace game
