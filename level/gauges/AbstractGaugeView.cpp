/*
 * Keeps a point count and turns it into x scales for the bars, at once through DrawBar or over
 * time through a sequence of BarTween steps. The count changes as soon as points are added or
 * removed, so the bars trail behind it. A new change first completes the running sequence through
 * ResetSequence, then fills an empty one. The isCurrentlyAddingPoints flag, raised by an add and
 * lowered by its completion, decides which form a removal takes. OnCreate must measure the bars
 * before anything rescales them.
 */
#include "level/gauges/AbstractGaugeView.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

// A missing bar counts as full size 1, so later products with its scale stay defined.
engine::Vec2 ScaleOf(engine::GameObject* object) {
    if (object == nullptr)
        return {1.0f, 1.0f};
    const engine::Vec3 s = object->transform().localScale();
    return {s.x, s.y};
}

} // namespace

void AbstractGaugeView::OnCreate() {
    engine::GameObject* background = BackgroundGameObject.Get();
    isInCanvas = background != nullptr && background->GetComponent<engine::Image>() != nullptr;
    // The scales set in the scene are read here as the full sizes, before SetScales overwrites
    // them. Reversing the order would record a bar that starts at 0 as having no length at all.
    wonPointsFullScale = ScaleOf(WonPointsGaugeGameObject.Get());
    deltaPointsFullScale = ScaleOf(DeltaPointsGaugeGameObject.Get());
    deletedPointsFullScale = ScaleOf(DeletedPointsGaugeGameObject.Get());
    SetScales();
}

void AbstractGaugeView::OnDisable() {
    StopAllRoutines();
}

// The sequence's completion captures this view, so the sequence must not outlive it. Disabling the
// view stops its routines but leaves the sequence alone.
void AbstractGaugeView::OnDestroy() {
    KillSequence();
}

void AbstractGaugeView::SetScales() {
    // In a canvas the bars start at scale 1 whatever GetStartScaleX returns; Init then draws the
    // real fraction on the won and delta bars.
    const float barsX = isInCanvas ? 1.0f : static_cast<float>(GetStartScaleX());
    SetBarScaleX(BackgroundGameObject.Get(), 1.0f);
    SetBarScaleX(DeltaPointsGaugeGameObject.Get(), barsX);
    SetBarScaleX(DeletedPointsGaugeGameObject.Get(), barsX);
    SetBarScaleX(WonPointsGaugeGameObject.Get(), barsX);
}

void AbstractGaugeView::Init(int maxValue) {
    gaugeMaxValue = maxValue;
    SetColors();
    // The count is kept, not reset, so points set before Init are drawn against the new maximum.
    const float fraction = GetPointsPercentage(currentPoints);
    UpdateGaugesWithoutAnimation(fraction, fraction);
}

void AbstractGaugeView::SetColors() {
    engine::GameObject* background = BackgroundGameObject.Get();
    // Checked again because the background may have been linked after OnCreate ran.
    isInCanvas = background != nullptr && background->GetComponent<engine::Image>() != nullptr;
    SetGraphicColor(background, GetBackgroundColor());
    SetGraphicColor(DeltaPointsGaugeGameObject.Get(), GetDeltaPointsColor());
    SetGraphicColor(DeletedPointsGaugeGameObject.Get(), GetDeltaPointsColor());
    SetGraphicColor(WonPointsGaugeGameObject.Get(), GetWonPointsColor());
}

// Zero or negative points change nothing and run the callback at once, so a caller waiting on it
// still continues. Otherwise the delta bar runs ahead and the won bar follows: holding 3 of 10 and
// adding 2, both go to 0.5 of full size, one after the other.
void AbstractGaugeView::AddPoints(int wonPoints, std::function<void()> callback) {
    if (wonPoints <= 0) {
        if (callback)
            callback();
        return;
    }
    // The count is not capped at the maximum; only the drawn scale is.
    currentPoints += wonPoints;
    const float fraction = GetPointsPercentage(currentPoints);
    ResetSequence();
    // Raised after ResetSequence, because completing an earlier add lowers the flag.
    isCurrentlyAddingPoints = true;
    updateGaugesAnimatedSequence->Append(
        BarTween(DeltaPointsGaugeGameObject.Get(), deltaPointsFullScale, fraction));
    updateGaugesAnimatedSequence->Append(
        BarTween(WonPointsGaugeGameObject.Get(), wonPointsFullScale, fraction));
    updateGaugesAnimatedSequence->OnComplete([this, callback = std::move(callback)] {
        isCurrentlyAddingPoints = false;
        if (callback)
            callback();
    });
}

// The count stops at 0. With no add in progress the won bar drops first and the delta bar follows.
// During an add, the deleted bar shows the old count and all three bars shrink together: at 6 of
// 10, losing 2 draws the deleted bar at 0.6, then moves won and delta to 0.4 and deleted to 0.
void AbstractGaugeView::RemovePoints(int lostPoints) {
    currentPointsBeforeRemove = currentPoints;
    currentPoints = std::max(0, currentPoints - lostPoints);
    const float fraction = GetPointsPercentage(currentPoints);
    if (!isCurrentlyAddingPoints) {
        ResetSequence();
        updateGaugesAnimatedSequence->Append(
            BarTween(WonPointsGaugeGameObject.Get(), wonPointsFullScale, fraction));
        updateGaugesAnimatedSequence->Append(
            BarTween(DeltaPointsGaugeGameObject.Get(), deltaPointsFullScale, fraction));
        updateGaugesAnimatedSequence->OnComplete([this] { isCurrentlyAddingPoints = false; });
        return;
    }
    isCurrentlyAddingPoints = false;
    DrawBar(DeletedPointsGaugeGameObject.Get(), deletedPointsFullScale,
            GetPointsPercentage(currentPointsBeforeRemove));
    // Completing the add runs its callback before the removal animates.
    ResetSequence();
    updateGaugesAnimatedSequence->Append(
        BarTween(WonPointsGaugeGameObject.Get(), wonPointsFullScale, fraction));
    updateGaugesAnimatedSequence->Join(
        BarTween(DeltaPointsGaugeGameObject.Get(), deltaPointsFullScale, fraction));
    updateGaugesAnimatedSequence->Join(
        BarTween(DeletedPointsGaugeGameObject.Get(), deletedPointsFullScale, 0.0f));
}

// Works on the flag and the deleted bar only; the sequence itself goes on. A removal that follows
// takes the path for no add in progress.
void AbstractGaugeView::ForceFinishCurrentAddAnimation() {
    isCurrentlyAddingPoints = false;
    DrawBar(DeletedPointsGaugeGameObject.Get(), deletedPointsFullScale,
            GetPointsPercentage(currentPointsBeforeRemove));
}

// A maximum of 0 or less gives 0, which avoids dividing by zero. The result can exceed 1.
float AbstractGaugeView::GetPointsPercentage(int points) const {
    if (gaugeMaxValue <= 0)
        return 0.0f;
    return static_cast<float>(points) / static_cast<float>(gaugeMaxValue);
}

float AbstractGaugeView::GetAdjustedValueWithBounds(float fraction, float maxScale) {
    const float value = fraction * maxScale;
    // A mirrored bar has a negative full scale, so the bounds are sorted as std::clamp requires. A
    // fraction of 1.2 on a scale of -2 gives -2.4, held to -2.
    const float low = std::min(0.0f, maxScale);
    const float high = std::max(0.0f, maxScale);
    return std::clamp(value, low, high);
}

void AbstractGaugeView::UpdateGaugesWithoutAnimation(float wonFraction, float deltaFraction) {
    DrawBar(WonPointsGaugeGameObject.Get(), wonPointsFullScale, wonFraction);
    DrawBar(DeltaPointsGaugeGameObject.Get(), deltaPointsFullScale, deltaFraction);
}

bool AbstractGaugeView::IsAnimating() const {
    return updateGaugesAnimatedSequence != nullptr && updateGaugesAnimatedSequence->IsActive() &&
           !updateGaugesAnimatedSequence->IsComplete();
}

void AbstractGaugeView::DrawBar(engine::GameObject* bar, engine::Vec2 fullScale, float fraction) {
    SetBarScaleX(bar, GetAdjustedValueWithBounds(fraction, fullScale.x));
}

// Takes a final scale, not a fraction; callers with a fraction go through DrawBar.
void AbstractGaugeView::SetBarScaleX(engine::GameObject* bar, float x) {
    if (bar == nullptr)
        return;
    const engine::Vec3 s = bar->transform().localScale();
    bar->transform().SetLocalScale({x, s.y, 0.0f});
}

void AbstractGaugeView::SetGraphicColor(engine::GameObject* object, engine::Color color) {
    if (object == nullptr)
        return;
    if (auto* image = object->GetComponent<engine::Image>())
        image->SetColor(color);
    else if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
        sprite->SetColor(color);
}

std::shared_ptr<engine::Tween> AbstractGaugeView::BarTween(engine::GameObject* bar, engine::Vec2 fullScale,
                                                           float fraction) const {
    const float x = GetAdjustedValueWithBounds(fraction, fullScale.x);
    const float duration = GetFillAnimationDelay();
    // A missing bar gets an idle tween of the same length, so the sequence keeps its timing and
    // its completion.
    if (bar == nullptr)
        return engine::Tweens::Float(0.0f, 1.0f, duration, [](float) {});
    const engine::Vec3 s = bar->transform().localScale();
    return engine::Tweens::Scale(bar->transform(), engine::Vec3{x, s.y, s.z}, duration);
}

void AbstractGaugeView::KillSequence() {
    auto old = std::exchange(updateGaugesAnimatedSequence, nullptr);
    if (old != nullptr && old->IsActive())
        old->Kill(false);
}

void AbstractGaugeView::ResetSequence() {
    // The member is emptied before Complete runs callbacks. If it is filled afterwards, a callback
    // has started a new animation.
    auto old = std::exchange(updateGaugesAnimatedSequence, nullptr);
    if (old != nullptr && old->IsActive()) {
        if (!old->IsComplete())
            old->Complete();
        old->Kill(false);
    }
    // The completion may have started an animation of its own: complete that too.
    if (updateGaugesAnimatedSequence != nullptr) {
        // Repeats until a completion starts nothing new, so a callback that always starts another
        // animation would never let this end.
        ResetSequence();
        return;
    }
    updateGaugesAnimatedSequence = engine::Tweens::NewSequence();
}

} // namespace game
