/*
 * Drives a swinging button arm with two segments, or one when withBackArm is false. Show and Hide
 * change the shown flag and hand a direction to Animate, which takes the angles from the virtual
 * SwingAnglesOf and builds a sequence with a linear phase followed by an elastic one. The tweens
 * only turn the parts; OnLateUpdate joins them again by position. Both depend on the joints found
 * by Init, so each checks HasJoints before touching any of them.
 */
#include "frame/widgets/AnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/core/GameObjectUtils.h"
#include "frame/fx/AdditiveRotation.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void AnimatedButton::OnEnable() {
    // Once the front screw point has been found, enabling the object again does not repeat the
    // lookup.
    if (frontScrewPoint.Get() == nullptr)
        Init();
}

void AnimatedButton::Init() {
    frontScrewPoint = GameObjectUtils::FindChild(transform(), FRONT_SCREW_POINT);
    buttonScrewPoint = GameObjectUtils::FindChild(transform(), BUTTON_SCREW_POINT);
    // Each step needs the one before: screw point, then its first child, then the nut as the arm's
    // first child.
    frontArm = GameObjectUtils::FirstChild(frontScrewPoint.Get());
    button = GameObjectUtils::FirstChild(buttonScrewPoint.Get());
    frontNutPoint = GameObjectUtils::FirstChild(frontArm.Get());
    if (withBackArm) {
        backScrewPoint = GameObjectUtils::FindChild(transform(), BACK_SCREW_POINT);
        backArm = GameObjectUtils::FirstChild(backScrewPoint.Get());
        backNutPoint = GameObjectUtils::FirstChild(backArm.Get());
    }
}

bool AnimatedButton::HasJoints() const {
    const bool front = buttonScrewPoint.Get() != nullptr && frontArm.Get() != nullptr &&
                       button.Get() != nullptr && frontNutPoint.Get() != nullptr;
    // The front screw point is required only with a back arm, since only then does OnLateUpdate
    // move it. Without a back arm these handles stay unset and are ignored.
    const bool back =
        frontScrewPoint.Get() != nullptr && backArm.Get() != nullptr && backNutPoint.Get() != nullptr;
    return front && (!withBackArm || back);
}

AnimatedButton::SwingAngles AnimatedButton::SwingAnglesOf() const {
    // The order must match the fields of SwingAngles: back arm, front arm and button for the first
    // phase, then the same for the second. Over a whole swing they add up to -55, -108 and -235
    // degrees.
    return {BACK_ARM_FIRST_ANGLE,  FRONT_ARM_FIRST_ANGLE,  BUTTON_FIRST_ANGLE,
            BACK_ARM_SECOND_ANGLE, FRONT_ARM_SECOND_ANGLE, BUTTON_SECOND_ANGLE};
}

void AnimatedButton::Show(Callback callback) {
    if (isShown)
        return;
    // Changed before Animate, so repeated calls during a swing are dropped along with their
    // callbacks.
    isShown = true;
    Animate(1, std::move(callback));
}

void AnimatedButton::Hide(Callback callback) {
    if (!isShown)
        return;
    isShown = false;
    Animate(-1, std::move(callback));
}

void AnimatedButton::Animate(int direction, Callback callback) {
    // A second lookup covers joints that were added after the object was enabled.
    if (!HasJoints())
        Init();
    if (!HasJoints()) {
        // Whoever waits for the swing must not wait for ever on a button built without its arm.
        engine::Log::Error(logTag, "Missing arm joints under " + gameObject().name());
        if (callback)
            callback();
        return;
    }
    const SwingAngles angles = SwingAnglesOf();
    // The side and the direction combine into one sign. Showing from the left gives d = -1, so the
    // back arm's -50 becomes +50; hiding from the left gives +1 and turns it back by -50.
    const float d = static_cast<float>(FromLeft ? -direction : direction);
    const float second = ANIM_DURATION - FIRST_PHASE_DURATION;
    auto buttonTurn = AdditiveRotation::Turn(button->transform(), angles.buttonFirst * d,
                                             FIRST_PHASE_DURATION, engine::Ease::Linear);
    // Must be set on this turn and not on the sequence, which ends a full second later.
    if (callback)
        buttonTurn->OnComplete(std::move(callback));
    auto sequence = engine::Tweens::NewSequence();
    if (withBackArm)
        sequence->Insert(0.0f, AdditiveRotation::Turn(backArm->transform(), angles.backArmFirst * d,
                                                      FIRST_PHASE_DURATION, engine::Ease::Linear));
    sequence->Insert(0.0f, AdditiveRotation::Turn(frontArm->transform(), angles.frontArmFirst * d,
                                                  FIRST_PHASE_DURATION, engine::Ease::Linear));
    // Inserted at 0 like the arm turns, so all segments move together; the second-phase turns all
    // start at 0.5 s.
    sequence->Insert(0.0f, buttonTurn);
    if (withBackArm)
        sequence->Insert(FIRST_PHASE_DURATION,
                         AdditiveRotation::Turn(backArm->transform(), angles.backArmSecond * d, second,
                                                engine::Ease::OutElastic));
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(frontArm->transform(), angles.frontArmSecond * d, second,
                                            engine::Ease::OutElastic));
    sequence->Insert(FIRST_PHASE_DURATION,
                     AdditiveRotation::Turn(button->transform(), angles.buttonSecond * d, second,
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
    // The order matters: moving the front screw point carries the front arm and its nut along, and
    // that nut is read next. The other way round, the button would be placed from the nut's old
    // position.
    if (withBackArm)
        frontScrewPoint->transform().SetPosition(backNutPoint->transform().position());
    buttonScrewPoint->transform().SetPosition(frontNutPoint->transform().position());
}

} // namespace game
