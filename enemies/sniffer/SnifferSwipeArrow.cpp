/*
 * Keeps two views of the arrow: the rotation index, which changes as soon as a turn starts, and
 * Direction, which swipes are checked against and which follows when the turn's sequence
 * completes. During a turn the second sprite swells and shrinks in place of the main one, then the
 * main arrow returns with a flash.
 */
#include "enemies/sniffer/SnifferSwipeArrow.h"

#include "enemies/effects/FlashFx.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "frame/fx/TweenHelper.h"

namespace game {

engine::Vec2 SnifferSwipeArrow::DirectionOf(int index) {
    switch (index) {
    case 1:
        return DIRECTION_RIGHT;
    case 2:
        return DIRECTION_DOWN;
    case 3:
        return DIRECTION_LEFT;
    default:
        return DIRECTION_TOP;
    }
}

// Positive z angles turn counter-clockwise from up, so right is -90. The cases must stay in step
// with DirectionOf, or the arrow would point one way and accept another.
float SnifferSwipeArrow::AngleOf(int index) {
    switch (index) {
    case 1:
        return -90.0f;
    case 2:
        return 180.0f;
    case 3:
        return 90.0f;
    default:
        return 0.0f;
    }
}

void SnifferSwipeArrow::OnCreate() {
    RendererLifecycleHandler::OnCreate();
    mainArrow = GetComponent<engine::SpriteRenderer>();
}

void SnifferSwipeArrow::OnEnable() {
    RendererLifecycleHandler::OnEnable();
    initialRotationIndex = engine::Random::Instance().Range(0, 4);
    transform().SetLocalEulerAngles({0.0f, 0.0f, AngleOf(initialRotationIndex)});
    // No turn is played at the start of a life, so angle and Direction are set together.
    Direction = DirectionOf(initialRotationIndex);
    if (engine::SpriteRenderer* second = SecondArrow.Get())
        second->SetEnabled(false);
}

void SnifferSwipeArrow::OnDisable() {
    RendererLifecycleHandler::OnDisable();
    TweenHelper::KillTweenIfPlaying(sequence);
    sequence.reset();
}

void SnifferSwipeArrow::OnUpdate() {
    // The position is copied each update because the template puts the arrow beside the body, not
    // under it.
    if (engine::GameObject* centre = SnifferCenterGameObject.Get())
        transform().SetPosition(centre->transform().position());
}

void SnifferSwipeArrow::ChangeRotation() {
    // Wraps after left: index 3 becomes (3 + 1) % 4 = 0, up again.
    initialRotationIndex = (initialRotationIndex + 1) % 4;
    transform().SetLocalEulerAngles({0.0f, 0.0f, AngleOf(initialRotationIndex)});
    engine::SpriteRenderer* second = SecondArrow.Get();
    if (second == nullptr)
        return;
    // The previous turn changed the copy's scale and alpha, so both are restored before it is
    // shown.
    second->SetColor(second->color().WithAlpha(1.0f));
    second->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    second->SetEnabled(true);
    if (engine::SpriteRenderer* arrow = mainArrow.Get())
        arrow->SetEnabled(false);
    // Two running sequences would both scale the same copy.
    TweenHelper::KillTweenIfPlaying(sequence);
    engine::Transform& secondTransform = second->transform();
    engine::Handle<SnifferSwipeArrow> self(this);
    const int index = initialRotationIndex;
    sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(secondTransform, 1.5f, SWELL_DURATION))
        ->Append(engine::Tweens::Scale(secondTransform, 0.8f, SHRINK_DURATION))
        ->OnComplete([self, index] {
            SnifferSwipeArrow* arrow = self.Get();
            if (arrow == nullptr)
                return;
            if (engine::SpriteRenderer* s = arrow->SecondArrow.Get()) {
                engine::Tweens::Scale(s->transform(), 2.0f, FADE_DURATION)->SetEase(engine::Ease::Linear);
                engine::Tweens::Fade(*s, 0.0f, FADE_DURATION)->SetEase(engine::Ease::Linear);
                s->SetEnabled(false);
            }
            if (game::FlashFx* flash = arrow->FlashFx.Get())
                flash->Show();
            if (engine::SpriteRenderer* main = arrow->mainArrow.Get())
                main->SetEnabled(true);
            // Until this point the old direction counts: turning from index 0 to 1, an upward
            // swipe is still right for 0.7 s, then one to the right.
            arrow->Direction = DirectionOf(index);
        });
    sequence->SetTarget(this);
}

float SnifferSwipeArrow::GetAngleFromRotationIndex() const {
    return AngleOf(initialRotationIndex);
}

// Turns only the transform; the rotation index and Direction stay as they are.
void SnifferSwipeArrow::Rotate(float angle, float animationDuration) {
    engine::Tweens::LocalRotateZ(transform(), angle, animationDuration);
}

} // namespace game
