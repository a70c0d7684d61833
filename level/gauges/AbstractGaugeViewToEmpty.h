#pragma once
// A gauge whose bars start full.

#include "level/gauges/AbstractGaugeView.h"

namespace game {

class AbstractGaugeViewToEmpty : public AbstractGaugeView {
protected:
    int GetStartScaleX() const override { return 1; }
};

} // namespace game
