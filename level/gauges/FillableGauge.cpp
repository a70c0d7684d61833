/*
 * Adds gauge-specific colours to the base animation and answers questions about how full the gauge
 * is. Two counts exist side by side: the base's currentPoints drives the bars and the limit
 * checks, while GetCurrentPoints reads the shared ConstructionPointsHolder. Both overrides
 * recolour the bars first and then hand over to the base.
 */
#include "level/gauges/FillableGauge.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ConstructionPointsHolder.h"

#include <cmath>

namespace game {

namespace {

void SetSpriteColor(engine::GameObject* object, engine::Color color) {
    if (object == nullptr)
        return;
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
        sprite->SetColor(color);
}

} // namespace

void FillableGauge::Init(bool feverGauge, int maxValue, engine::Color background, engine::Color delta,
                         engine::Color won, engine::Color lost) {
    // The colours are stored before the base Init, which paints the bars through the colour
    // getters.
    isFeverGauge = feverGauge;
    backgroundColor = background;
    deltaPointsColor = delta;
    wonPointsColor = won;
    lostPointsColor = lost;
    AbstractGaugeViewToFill::Init(maxValue);
}

void FillableGauge::AddPoints(int wonPoints, std::function<void()> callback) {
    SetSpriteColor(DeltaPointsGaugeGameObject.Get(), deltaPointsColor);
    SetSpriteColor(DeletedPointsGaugeGameObject.Get(), deltaPointsColor);
    AbstractGaugeViewToFill::AddPoints(wonPoints, std::move(callback));
}

void FillableGauge::RemovePoints(int lostPoints) {
    // Must be read before the base call, which clears the flag. During an add the delta bar keeps
    // its own colour and the deleted bar shows the loss.
    SetSpriteColor(DeltaPointsGaugeGameObject.Get(),
                   isCurrentlyAddingPoints ? deltaPointsColor : lostPointsColor);
    SetSpriteColor(DeletedPointsGaugeGameObject.Get(), lostPointsColor);
    AbstractGaugeViewToFill::RemovePoints(lostPoints);
}

int FillableGauge::GetCurrentPoints() const {
    // A zero maximum would make fmod return NaN. With a maximum of 100, 250 points give 50 and
    // exactly 100 give 0.
    if (gaugeMaxValue <= 0)
        return 0;
    const auto& holder = ConstructionPointsHolder::Instance();
    const int points =
        isFeverGauge ? holder.GetCurrentProtectionPoints() : holder.GetCurrentConstructionPoints();
    return static_cast<int>(std::fmod(static_cast<float>(points), static_cast<float>(gaugeMaxValue)));
}

void FillableGauge::ForceFillToMax() {
    currentPoints = gaugeMaxValue;
}

bool FillableGauge::HasReachedMax(int leftover) const {
    return leftover + currentPoints >= gaugeMaxValue;
}

bool FillableGauge::WillReachMax(int points) const {
    return points + currentPoints >= gaugeMaxValue;
}

// Empties the bars at once, without animating; the maximum and colours stay, so no new Init is
// needed.
void FillableGauge::Reset() {
    currentPoints = 0;
    SetBarScaleX(DeltaPointsGaugeGameObject.Get(), 0.0f);
    SetBarScaleX(WonPointsGaugeGameObject.Get(), 0.0f);
}

// Negative once the count passes the maximum: 12 of 10 gives -2.
int FillableGauge::GetEmptyPoints() const {
    return gaugeMaxValue - currentPoints;
}

} // namespace game
