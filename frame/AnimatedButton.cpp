/*
 * Swings a button in and out on two linked arms, the back one carrying the front one and the front
 * one the button. Show and Hide flip isShown and start a sequence that turns all three linearly
 * and then elastically. The turns alone do not keep the parts joined: OnLateUpdate pins each
 * following screw point to the nut point of the arm before it.
 */
#include "frame/AnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/AdditiveRotation.h"
#include "frame/TweenHelper.h"

namespace game {

namespace {

engine::GameObject* FirstChild(engine::GameObject* object) {
    if (object == nullptr || object->transform().childCount() == 0)
        return nullptr;
    return &object->transform().GetChild(0)->gameObject();
}

engine::GameObject* Named(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t == nullptr ? nullptr : &t->gameObject();
}

} // namespace

void AnimatedButton::OnEnable() {
    if (frontScrewPoint.Get() == nullptr)
        Init();
}

// Each arm's chain is screw point, arm, nut point, each the first child of the one before, so the
// lookups go outwards from the named points. A missing link leaves the ones below it null.
void AnimatedButton::Init() {
    frontScrewPoint = Named(transform(), FRONT_SCREW_POINT);
    backScrewPoint = Named(transform(), BACK_SCREW_POINT);
    buttonScrewPoint = Named(transform(), BUTTON_SCREW_POINT);
    backArm = FirstChild(backScrewPoint.Get());
    frontArm = FirstChild(frontScrewPoint.Get());
    button = FirstChild(buttonScrewPoint.Get());
    backNutPoint = FirstChild(backArm.Get());
    frontNutPoint = FirstChild(frontArm.Get());
}

// These are the seven joints that Animate and OnLateUpdate dereference; backScrewPoint is left
// out, since only its arm is used after Init.
bool AnimatedButton::HasJoints() const {
    return frontScrewPoint.Get() != nullptr && buttonScrewPoint.Get() != nullptr &&
           backArm.Get() != nullptr && frontArm.Get() != nullptr && button.Get() != nullptr &&
           backNutPoint.Get() != nullptr && frontNutPoint.Get() != nullptr;
}

void AnimatedButton::Show(Callback callback) {
    if (isShown)
        return;
    isShown = true;
    Animate(1, std::move(callback));
}

// isShown changes before the swing begins, so a Show during a hiding swing is accepted at once and
// starts its own sequence.
void AnimatedButton::Hide(Callback callback) {
    if (!isShown)
        return;
    isShown = false;
    Animate(-1, std::move(callback));
}

void AnimatedButton::Animate(int direction, Callback callback) {
    if (!HasJoints())
        Init();
    if (!HasJoints()) {
        // Whoever waits for the swing must not wait for ever on a button built without its arm.
        engine::Log::Error("AnimatedButton", "Missing arm joints under " + gameObject().name());
        if (callback)
            callback();
        return;
    }
    // A button coming from the left mirrors the swing: showing gives -1 and hiding +1, the reverse
    // of the other side.
    const float d = static_cast<float>(FromLeft ? -direction : direction);
    const float second = ANIM_DURATION - FIRST_PHASE_DURATION;
    auto buttonTurn = AdditiveRotation::Turn(button->transform(), BUTTON_FIRST_ANGLE * d,
                                             FIRST_PHASE_DURATION, engine::Ease::Linear);
    // Runs at the end of the button's linear turn, with the elastic phase still to come.
    if (callback)
        buttonTurn->OnComplete(std::move(callback));
    auto sequence = engine::Tweens::NewSequence();
    sequence->Insert(0.0f, AdditiveRotation::Turn(backArm->transform(), BACK_ARM_FIRST_ANGLE * d,
                                                  FIRST_PHASE_DURATION, engine::Ease::Linear));
    sequence->Insert(0.0f, AdditiveRotation::Turn(frontArm->transform(), FRONT_ARM_FIRST_ANGLE * d,
                                                  FIRST_PHASE_DURATION, engine::Ease::Linear));
    sequence->Insert(0.0f, buttonTurn);
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(backArm->transform(), BACK_ARM_SECOND_ANGLE * d, second,
                                            engine::Ease::OutElastic));
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(frontArm->transform(), FRONT_ARM_SECOND_ANGLE * d, second,
                                            engine::Ease::OutElastic));
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(button->transform(), BUTTON_SECOND_ANGLE * d, second,
                                            engine::Ease::OutElastic));
    sequence->SetTarget(this);
    animationSequence_ = sequence;
}

void AnimatedButton::StopAnimation() {
    TweenHelper::KillTweenIfPlaying(animationSequence_);
    animationSequence_.reset();
}

void AnimatedButton::OnLateUpdate() {
    if (!HasJoints())
        return;
    // Order matters: the front arm and its nut point sit under the front screw point, so moving
    // that first lets the next line read the nut point's new position; swapped, the button would
    // trail by one update.
    frontScrewPoint->transform().SetPosition(backNutPoint->transform().position());
    buttonScrewPoint->transform().SetPosition(frontNutPoint->transform().position());
}

} // namespace game
