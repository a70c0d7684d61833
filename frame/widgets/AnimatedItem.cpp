/*
 * Runs a decor movement as a chain of tweens. OnStart stores the home position and starts the
 * outward move, whose completion starts a tween back home if the record asks for a round trip;
 * that one's completion restarts the outward tween. Names in the record that cannot be parsed are
 * logged and stop the chain before anything moves.
 */
#include "frame/widgets/AnimatedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/records/AnimationOrientation.h"

#include <string>

namespace game {

void AnimatedItem::OnStart() {
    // Must be read before the movement starts, since the way back aims at this point.
    const engine::Vec3 p = transform().position();
    initialPosition_ = {p.x, p.y};
    StartAnimation();
}

void AnimatedItem::StartAnimation() {
    if (!Animation)
        return;
    std::optional<engine::Ease> ease = engine::TryParseEase(Animation->Ease);
    if (!ease) {
        engine::Log::Error(TAG, "Unknown ease \"" + Animation->Ease + "\" on " + gameObject().name());
        return;
    }
    Move(*ease);
}

void AnimatedItem::Move(engine::Ease ease) {
    if (!Animation)
        return;
    std::optional<AnimationOrientation> orientation =
        EnumFromName<AnimationOrientation>(Animation->Orientation);
    if (!orientation) {
        engine::Log::Error(TAG, "Unknown orientation \"" + Animation->Orientation + "\" on " +
                                    gameObject().name());
        return;
    }
    const engine::Vec3 p = transform().position();
    // With x = 2 and a Magnitude of 3, a horizontal move ends at x = 5 and keeps y; a negative
    // Magnitude goes the other way. The target's z is 0.
    const engine::Vec3 target = *orientation == AnimationOrientation::Horizontal
                                    ? engine::Vec3{p.x + Animation->Magnitude, p.y, 0.0f}
                                    : engine::Vec3{p.x, p.y + Animation->Magnitude, 0.0f};
    if (Animation->FlipOnStart)
        Flip(false);
    tween_ = engine::Tweens::Move(transform(), target, Animation->Duration);
    // Auto-kill is off because the finished tween is played again after each return.
    tween_->SetEase(ease)->SetAutoKill(false)->OnComplete([this, ease] { OnTargetReached(ease); });
}

// Checks the record again because it is public and may be cleared during the move; the item then
// stays at the target.
void AnimatedItem::OnTargetReached(engine::Ease ease) {
    // The tweens are linked to this object, so `this` is alive whenever they call back.
    if (!Animation || !Animation->RoundTrip)
        return;
    if (Animation->FlipOnReturn)
        Flip(true);
    returnTween = engine::Tweens::Move(transform(), {initialPosition_.x, initialPosition_.y, 0.0f},
                                       Animation->Duration);
    returnTween->SetEase(ease)->OnComplete([this] {
        // Undoes the mirroring of the return: scale.x goes from 1 to -1 on the way back and to 1
        // again at home. FlipOnStart is not applied here, since Restart does not pass through
        // Move.
        if (Animation && Animation->FlipOnReturn)
            Flip(false);
        if (tween_)
            tween_->Restart();
    });
}

void AnimatedItem::Flip(bool returnWay) {
    engine::Vec3 scale = transform().localScale();
    // Negating keeps the size and makes two flips cancel out, whereas the rotation below is set
    // outright.
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    if (ZRotation != 0.0f)
        transform().SetEulerAngles({0.0f, 0.0f, returnWay ? -ZRotation : ZRotation});
}

} // namespace game
