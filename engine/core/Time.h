#pragma once
// The current engine's clocks, in seconds. `time` is the frame clock: scaled game time, standing
// still while the time scale is 0. Inside a fixed step, deltaTime is the fixed step.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Usually 0.02.
    static float fixedDeltaTime();
    static float fixedTime();
    static uint64_t frameCount();
    static float realtimeSinceStartup();
};

} // namespace engine
