/*
 * Supplies a full starting count and fixed colours to the base gauge, converting 0 to 255 channels
 * into 0 to 1.
 */
#include "level/gauges/SolidityGaugeView.h"

namespace game {

namespace {

constexpr engine::Color Rgba8(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

} // namespace

void SolidityGaugeView::Init(int maxPoints) {
    // Set before the base Init, which draws from it: 50 of 50 gives fraction 1.
    currentPoints = maxPoints;
    AbstractGaugeViewToEmpty::Init(maxPoints);
}

engine::Color SolidityGaugeView::GetBackgroundColor() const {
    return Rgba8(255, 255, 255, 0);
}

engine::Color SolidityGaugeView::GetDeltaPointsColor() const {
    return Rgba8(220, 7, 7, 255);
}

engine::Color SolidityGaugeView::GetWonPointsColor() const {
    return Rgba8(55, 207, 0, 255);
}

} // namespace game
