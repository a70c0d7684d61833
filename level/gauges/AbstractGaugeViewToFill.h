#pragma once
// A gauge whose bars start empty.

#include "level/gauges/AbstractGaugeView.h"

namespace game {

class AbstractGaugeViewToFill : public AbstractGaugeView {
protected:
    int GetStartScaleX() const override { return 0; }
};

} // namespace game
