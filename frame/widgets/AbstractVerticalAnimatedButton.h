#pragma once
// A button on a one-segment arm that swings in from the top or the bottom edge. Its object holds
// the joints "FrontScrewPoint" and "ButtonScrewPoint"; the first child of each is the arm and the
// button, and the arm's first child is the nut at its end, from which the button hangs every frame.
// The variants give the four angles of the swing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>

namespace engine {
class Sequence;
}

namespace game {

class AbstractVerticalAnimatedButton : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float ANIM_DURATION = 1.5f;
    /// The callback runs at the end of this first, straight part.
    static constexpr float FIRST_PHASE_DURATION = 0.5f;
    static constexpr const char* FRONT_SCREW_POINT = "FrontScrewPoint";
    static constexpr const char* BUTTON_SCREW_POINT = "ButtonScrewPoint";

    bool IsShown() const { return isShown; }

    /// Swings out when hidden; otherwise nothing (the callback is not called).
    void Show(Callback callback = {});
    /// Swings back when shown; otherwise nothing.
    void Hide(Callback callback = {});
    /// The swing; the callback runs when the button's first turn ends, 0.5 s after the start.
    void Animate(int direction, Callback callback = {});
    /// Kills a running swing and forgets it.
    void StopAnimation();

    void OnEnable() override;
    void OnLateUpdate() override;

    /// Degrees of the two parts of a swing out, for the arm and for the button.
    virtual float GetFrontArmStartAnimationAngle() const = 0;
    virtual float GetFrontArmEndAnimationAngle() const = 0;
    virtual float GetButtonStartAnimationAngle() const = 0;
    virtual float GetButtonEndAnimationAngle() const = 0;

    const std::shared_ptr<engine::Sequence>& animationSequence() const { return animationSequence_; }

private:
    void Init();
    bool HasJoints() const;

    bool isShown = false;
    engine::Handle<engine::GameObject> frontScrewPoint;
    engine::Handle<engine::GameObject> buttonScrewPoint;
    engine::Handle<engine::GameObject> frontArm;
    engine::Handle<engine::GameObject> button;
    engine::Handle<engine::GameObject> frontNutPoint;
    std::shared_ptr<engine::Sequence> animationSequence_;
};

} // namespace game
