/*
 * Computes colours purely from its arguments, keeping no state between calls.
 */
#include "frame/core/ColorHelper.h"

#include "engine/core/Engine.h"

namespace game {

ColorHelper& ColorHelper::Instance() {
    return engine::Engine::Current().Local<ColorHelper>();
}

engine::Color ColorHelper::GetColorWithAlpha(engine::Color color, float alpha) const {
    return color.WithAlpha(alpha);
}

engine::Color ColorHelper::GetGradientColor(engine::Color fromColor, engine::Color toColor, int stepNumber,
                                            int stepCount) const {
    // Dividing by a zero step count would make every channel NaN or infinite.
    if (stepCount <= 0)
        return toColor.WithAlpha(1.0f);
    const float count = static_cast<float>(stepCount);
    const float step = static_cast<float>(stepNumber);
    // Linear per channel: red from 0 to 1 in 4 steps gives 0.25 at step 1. The step number is not
    // clamped, so step 5 would give 1.25.
    return {fromColor.r + (toColor.r - fromColor.r) / count * step,
            fromColor.g + (toColor.g - fromColor.g) / count * step,
            fromColor.b + (toColor.b - fromColor.b) / count * step, 1.0f};
}

} // namespace game
