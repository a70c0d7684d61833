/*
 * Swings a button in and out on a single arm by a two-phase tween sequence, a linear turn and then
 * an elastic one. Show and Hide flip isShown and call Animate with opposite signs; the turn angles
 * come from getters. The tweens only turn the arm and the button, while OnLateUpdate keeps the
 * button's screw point on the arm's nut point, so the button travels with the arm's tip.
 */
#include "frame/AbstractVerticalAnimatedButton.h"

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

void AbstractVerticalAnimatedButton::OnEnable() {
    // The front screw point stands for the whole set here; a partly found set is looked up again
    // by Animate.
    if (frontScrewPoint.Get() == nullptr)
        Init();
}

// The arm, button and nut point are found by place, not name: each must be the first child of its
// parent, and the parents must be looked up first.
void AbstractVerticalAnimatedButton::Init() {
    frontScrewPoint = Named(transform(), FRONT_SCREW_POINT);
    buttonScrewPoint = Named(transform(), BUTTON_SCREW_POINT);
    frontArm = FirstChild(frontScrewPoint.Get());
    button = FirstChild(buttonScrewPoint.Get());
    frontNutPoint = FirstChild(frontArm.Get());
}

bool AbstractVerticalAnimatedButton::HasJoints() const {
    return buttonScrewPoint.Get() != nullptr && frontArm.Get() != nullptr && button.Get() != nullptr &&
           frontNutPoint.Get() != nullptr;
}

// A call while already shown returns at once and its callback does not run.
void AbstractVerticalAnimatedButton::Show(Callback callback) {
    if (isShown)
        return;
    isShown = true;
    Animate(1, std::move(callback));
}

void AbstractVerticalAnimatedButton::Hide(Callback callback) {
    if (!isShown)
        return;
    isShown = false;
    Animate(-1, std::move(callback));
}

void AbstractVerticalAnimatedButton::Animate(int direction, Callback callback) {
    if (!HasJoints())
        Init();
    if (!HasJoints()) {
        // Whoever waits for the swing must not wait for ever on a button built without its arm.
        engine::Log::Error("AbstractVerticalAnimatedButton",
                           "Missing arm joints under " + gameObject().name());
        if (callback)
            callback();
        return;
    }
    // The direction is +1 to show and -1 to hide, so hiding turns by the same angles negated.
    const float d = static_cast<float>(direction);
    const float second = ANIM_DURATION - FIRST_PHASE_DURATION;
    auto buttonTurn = AdditiveRotation::Turn(button->transform(), GetButtonStartAnimationAngle() * d,
                                             FIRST_PHASE_DURATION, engine::Ease::Linear);
    // The callback hangs on this first turn, so it runs when the linear phase ends, before the
    // elastic one has played out.
    if (callback)
        buttonTurn->OnComplete(std::move(callback));
    auto sequence = engine::Tweens::NewSequence();
    sequence->Insert(0.0f, AdditiveRotation::Turn(frontArm->transform(), GetFrontArmStartAnimationAngle() * d,
                                                  FIRST_PHASE_DURATION, engine::Ease::Linear));
    sequence->Insert(0.0f, buttonTurn);
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(frontArm->transform(), GetFrontArmEndAnimationAngle() * d, second,
                                            engine::Ease::OutElastic));
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(button->transform(), GetButtonEndAnimationAngle() * d, second,
                                            engine::Ease::OutElastic));
    sequence->SetTarget(this);
    animationSequence_ = sequence;
}

void AbstractVerticalAnimatedButton::StopAnimation() {
    TweenHelper::KillTweenIfPlaying(animationSequence_);
    animationSequence_.reset();
}

void AbstractVerticalAnimatedButton::OnLateUpdate() {
    if (!HasJoints())
        return;
    buttonScrewPoint->transform().SetPosition(frontNutPoint->transform().position());
}

} // namespace game
