#pragma once
// Colour arithmetic of the views: alpha changes and the steps of a colour gradient.

#include "engine/core/Color.h"

namespace game {

class ColorHelper {
public:
    static constexpr const char* TAG = "ColorHelper";

    static ColorHelper& Instance();

    /// The same red, green and blue with the given alpha.
    engine::Color GetColorWithAlpha(engine::Color color, float alpha) const;
    /// Step `stepNumber` of `stepCount` from one colour to the other, always opaque. A step count
    /// of zero or less has no steps in between: it gives the target colour.
    engine::Color GetGradientColor(engine::Color fromColor, engine::Color toColor, int stepNumber,
                                   int stepCount) const;
};

} // namespace game
