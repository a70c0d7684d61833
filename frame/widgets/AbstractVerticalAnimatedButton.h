#pragma once
// A button on a one-segment arm that swings in from the top or the bottom edge. Its object holds
// the joints "FrontScrewPoint" and "ButtonScrewPoint"; the first child of each is the arm and the
// button, and the arm's first child is the nut at its end, from which the button hangs every frame.
// The variants give the four angles of the swing; the rest is AnimatedButton's.

#include "frame/widgets/AnimatedButton.h"

namespace game {

class AbstractVerticalAnimatedButton : public AnimatedButton {
public:
    AbstractVerticalAnimatedButton() : AnimatedButton("AbstractVerticalAnimatedButton", false) {}

    /// Degrees of the two parts of a swing out, for the arm and for the button.
    virtual float GetFrontArmStartAnimationAngle() const = 0;
    virtual float GetFrontArmEndAnimationAngle() const = 0;
    virtual float GetButtonStartAnimationAngle() const = 0;
    virtual float GetButtonEndAnimationAngle() const = 0;

protected:
    SwingAngles SwingAnglesOf() const override {
        return {0.0f, GetFrontArmStartAnimationAngle(), GetButtonStartAnimationAngle(),
                0.0f, GetFrontArmEndAnimationAngle(),   GetButtonEndAnimationAngle()};
    }
};

} // namespace game
