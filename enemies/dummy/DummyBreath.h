#pragma once
// One half of a dummy's breath, shared by the dummies and the menu's dummy picture: the vertical
// scale eases in and out to BreatheMagnitude below or above where it rests, over BreatheInDuration.

#include <memory>

namespace engine {
class Transform;
class Tweener;
} // namespace engine

namespace game {

class DummyBreath {
public:
    /// Seconds of each half breath.
    static constexpr int BreatheInDuration = 2;
    /// Vertical scale change of a breath.
    static constexpr float BreatheMagnitude = 0.05f;

    /// Starts the half breath: in (down) or out (up) from `initialScaleY`.
    static std::shared_ptr<engine::Tweener> Half(engine::Transform& transform, float initialScaleY, bool in);
};

} // namespace game
