#pragma once
// A dummy's arms: they turn for ever, clockwise, at a steady speed.

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Tweener;
}

namespace game {

class DummyArms : public engine::Component {
public:
    /// Degrees per second.
    static constexpr float DummyArmsRotationSpeed = 1000.0f;

    /// Starts the turn; a turn already running is replaced, so a reused dummy turns at one speed.
    void StartTurning();
    void OnDisable() override;

    bool IsTurning() const;

private:
    float rotationAngle = -360.0f;
    std::shared_ptr<engine::Tweener> turn;
};

} // namespace game
