#pragma once
// A button on a two-segment mechanical arm that swings into view from a side of the screen. Its
// object holds the joints "BackScrewPoint", "FrontScrewPoint" and "ButtonScrewPoint"; the first
// child of each is the back arm, the front arm and the button, and the first child of each arm is
// the nut at its end. Every frame each segment is hung from the nut of the one before. The
// one-segment arms (AbstractVerticalAnimatedButton) are the same widget without the back arm.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>

namespace engine {
class Sequence;
class Transform;
} // namespace engine

namespace game {

class AnimatedButton : public engine::Component {
public:
    AnimatedButton() = default;

    using Callback = std::function<void()>;

    /// Seconds of a whole swing.
    static constexpr float ANIM_DURATION = 1.5f;
    /// Seconds of the first, straight part of a swing; the callback runs at its end.
    static constexpr float FIRST_PHASE_DURATION = 0.5f;
    /// Degrees of each part of a swing out (direction +1, not from the left).
    static constexpr float BACK_ARM_FIRST_ANGLE = -50.0f;
    static constexpr float FRONT_ARM_FIRST_ANGLE = -80.0f;
    static constexpr float BUTTON_FIRST_ANGLE = -195.0f;
    static constexpr float BACK_ARM_SECOND_ANGLE = -5.0f;
    static constexpr float FRONT_ARM_SECOND_ANGLE = -28.0f;
    static constexpr float BUTTON_SECOND_ANGLE = -40.0f;

    static constexpr const char* FRONT_SCREW_POINT = "FrontScrewPoint";
    static constexpr const char* BACK_SCREW_POINT = "BackScrewPoint";
    static constexpr const char* BUTTON_SCREW_POINT = "ButtonScrewPoint";

    /// The arm comes from the left and turns the other way (set in the scene).
    bool FromLeft = false;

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

    /// The running (or last) swing, or null.
    const std::shared_ptr<engine::Sequence>& animationSequence() const { return animationSequence_; }

protected:
    /// Degrees of the two parts of a swing out (direction +1) for each segment.
    struct SwingAngles {
        float backArmFirst, frontArmFirst, buttonFirst;
        float backArmSecond, frontArmSecond, buttonSecond;
    };

    /// An arm without the back segment, whose swing comes from SwingAnglesOf.
    AnimatedButton(const char* logTag, bool withBackArm) : logTag(logTag), withBackArm(withBackArm) {}
    virtual SwingAngles SwingAnglesOf() const;

private:
    void Init();
    bool HasJoints() const;

    const char* logTag = "AnimatedButton";
    bool withBackArm = true;
    bool isShown = false;
    engine::Handle<engine::GameObject> frontScrewPoint;
    engine::Handle<engine::GameObject> backScrewPoint;
    engine::Handle<engine::GameObject> buttonScrewPoint;
    engine::Handle<engine::GameObject> backArm;
    engine::Handle<engine::GameObject> frontArm;
    engine::Handle<engine::GameObject> button;
    engine::Handle<engine::GameObject> backNutPoint;
    engine::Handle<engine::GameObject> frontNutPoint;
    std::shared_ptr<engine::Sequence> animationSequence_;
};

} // namespace game
