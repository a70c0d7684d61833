#pragma once
// One of the scaffolding's two gauges (floor points, or the fever shield's protection points).
// Its bars are sprites.

#include "level/gauges/AbstractGaugeViewToFill.h"

#include <string_view>

namespace game {

class ConstructionPointsHolder;

class FillableGauge : public AbstractGaugeViewToFill {
public:
    static constexpr std::string_view TAG = "FillableGauge";
    static constexpr float FILL_ANIMATION_DELAY = 0.8f;

    void Init(bool isFeverGauge, int maxValue, engine::Color background, engine::Color delta,
              engine::Color won, engine::Color lost);
    using AbstractGaugeViewToFill::Init;
    void AddPoints(int wonPoints, std::function<void()> callback) override;
    void RemovePoints(int lostPoints) override;
    /// The holder's points for this gauge, wrapped into [0, max).
    int GetCurrentPoints() const override;

    /// The count becomes the maximum; the bars stay as they are.
    void ForceFillToMax();
    bool HasReachedMax(int leftover) const;
    bool WillReachMax(int points) const;
    void Reset();
    int GetEmptyPoints() const;
    /// The count the bars animate from (not the holder's).
    int GetGaugePoints() const { return currentPoints; }
    bool IsFeverGauge() const { return isFeverGauge; }

protected:
    engine::Color GetBackgroundColor() const override { return backgroundColor; }
    engine::Color GetDeltaPointsColor() const override { return deltaPointsColor; }
    engine::Color GetWonPointsColor() const override { return wonPointsColor; }
    float GetFillAnimationDelay() const override { return FILL_ANIMATION_DELAY; }

private:
    engine::Color backgroundColor;
    engine::Color deltaPointsColor;
    engine::Color wonPointsColor;
    engine::Color lostPointsColor;
    bool isFeverGauge = false;
};

} // namespace game
