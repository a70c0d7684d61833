/*
 * Answers each clock query from the engine that is current at the time of the call; no time is
 * stored here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Current().DeltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().UnscaledDeltaTime();
}
float Time::time() {
    // A float has 24 significant bits: after 20000 seconds it moves in steps of about 2 ms, so
    // long-running sums are better served by timeAsDouble.
    return static_cast<float>(Engine::Current().GameTime());
}
double Time::timeAsDouble() {
    return Engine::Current().GameTime();
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().UnscaledTime());
}
float Time::timeScale() {
    return Engine::Current().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return Engine::Current().FixedDeltaTime();
}
float Time::fixedTime() {
    return static_cast<float>(Engine::Current().FixedTime());
}
uint64_t Time::frameCount() {
    return Engine::Current().FrameCount();
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().RealtimeSinceStartup());
}

} // namespace engine
