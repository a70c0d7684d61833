#pragma once
// The endless level's solidity gauge: starts full, removals animate it down.

#include "level/gauges/AbstractGaugeViewToEmpty.h"

namespace game {

class SolidityGaugeView : public AbstractGaugeViewToEmpty {
public:
    static constexpr float FILL_ANIMATION_DELAY = 1.0f;

    void Init(int maxPoints) override;

protected:
    engine::Color GetBackgroundColor() const override;
    engine::Color GetDeltaPointsColor() const override;
    engine::Color GetWonPointsColor() const override;
    float GetFillAnimationDelay() const override { return FILL_ANIMATION_DELAY; }
};

} // namespace game
