#pragma once
// One of a thief's two rotating mouths: fully visible at each enabling, turning for ever.

#include "frame/fx/RendererLifecycleHandler.h"

namespace game {

class ThiefMouth : public RendererLifecycleHandler {
public:
    /// Turns the other way.
    bool Reverse = false;
    /// Degrees per second.
    float RotationSpeed = 200.0f;

    void OnEnable() override;
    void OnUpdate() override;
};

} // namespace game
