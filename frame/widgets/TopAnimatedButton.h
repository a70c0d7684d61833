/*
 * Supplies the swing angles, in degrees, that the base class reads through virtual getters.
 */
#pragma once
// An arm button hanging from the top edge of the screen.

#include "frame/widgets/AbstractVerticalAnimatedButton.h"

namespace game {

class TopAnimatedButton : public AbstractVerticalAnimatedButton {
public:
    // Start and end add up to the whole turn: -80 - 10 = -90 takes the arm from 0 to straight
    // down, and -100 - 20 = -120 brings the plate from 120 to upright.
    static constexpr float FRONT_ARM_START_ANGLE = -80.0f;
    static constexpr float FRONT_ARM_END_ANGLE = -10.0f;
    static constexpr float BUTTON_START_ANGLE = -100.0f;
    static constexpr float BUTTON_END_ANGLE = -20.0f;

    float GetFrontArmStartAnimationAngle() const override { return FRONT_ARM_START_ANGLE; }
    float GetFrontArmEndAnimationAngle() const override { return FRONT_ARM_END_ANGLE; }
    float GetButtonStartAnimationAngle() const override { return BUTTON_START_ANGLE; }
    float GetButtonEndAnimationAngle() const override { return BUTTON_END_ANGLE; }
};

} // namespace game
