/*
 * Swings a one-segment arm and its button in two phases. Show and Hide check and flip the shown
 * flag, then call Animate with +1 or -1, which scales the variant's four angles and puts the turns
 * into one sequence. The joints are looked up on enabling and once more by Animate if one is
 * missing. The late update keeps the button's joint on the arm's nut while the tweens turn the
 * parts.
 */
#include "frame/widgets/AbstractVerticalAnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/core/GameObjectUtils.h"
#include "frame/fx/AdditiveRotation.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void AbstractVerticalAnimatedButton::OnEnable() {
    if (frontScrewPoint.Get() == nullptr)
        Init();
}

void AbstractVerticalAnimatedButton::Init() {
    // The two screw points are found by name and must come first, because the arm, the button and
    // then the nut are each reached as the first child of something found before.
    frontScrewPoint = GameObjectUtils::FindChild(transform(), FRONT_SCREW_POINT);
    buttonScrewPoint = GameObjectUtils::FindChild(transform(), BUTTON_SCREW_POINT);
    frontArm = GameObjectUtils::FirstChild(frontScrewPoint.Get());
    button = GameObjectUtils::FirstChild(buttonScrewPoint.Get());
    frontNutPoint = GameObjectUtils::FirstChild(frontArm.Get());
}

// The front screw point is not tested: it serves only to find the arm, and nothing here moves it.
bool AbstractVerticalAnimatedButton::HasJoints() const {
    return buttonScrewPoint.Get() != nullptr && frontArm.Get() != nullptr && button.Get() != nullptr &&
           frontNutPoint.Get() != nullptr;
}

void AbstractVerticalAnimatedButton::Show(Callback callback) {
    if (isShown)
        return;
    // Set before the swing starts, so a second Show during the swing does nothing, and a callback
    // run at once because of missing joints already sees the new state.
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
    const float d = static_cast<float>(direction);
    // The rest of the swing after the first phase: 1.5 - 0.5 = 1 second.
    const float second = ANIM_DURATION - FIRST_PHASE_DURATION;
    auto buttonTurn = AdditiveRotation::Turn(button->transform(), GetButtonStartAnimationAngle() * d,
                                             FIRST_PHASE_DURATION, engine::Ease::Linear);
    // Attached to the button's first turn, not to the sequence, so the callback runs while the
    // elastic second phase is still to come.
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
    // Moving the screw point carries the button, its child, along; only the position is taken, so
    // the button's rotation is left to its own turns.
    buttonScrewPoint->transform().SetPosition(frontNutPoint->transform().position());
}

} // namespace game
