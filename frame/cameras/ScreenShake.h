#pragma once
// Shakes its object's local position for a moment (the door, the celebration).

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace game {

class ScreenShake : public engine::Component {
public:
    /// Seconds, usually 0.25.
    float ShakeDuration = 0.25f;
    /// World units, usually 0.1.
    float ShakeMagnitude = 0.1f;
    float DampingSpeed = 1.0f;

    bool IsShaking() const { return isShaking; }
    void Shake();
    void OnUpdate() override;

private:
    bool isShaking = false;
    engine::Vec3 initialPosition;
    float shakeDurationLeftover = 0.0f;
};

} // namespace game
