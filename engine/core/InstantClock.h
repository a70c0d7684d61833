#pragma once
// The high-resolution clock of window runs, in seconds: input events are stamped on it, the audio
// clock is interpolated along it, and the engine's instants (Engine::SetInstantClock) read it, so
// that a touch's instant and the sample playing at that instant are on one time line.

namespace engine {

class InstantClock {
public:
    /// Seconds on the monotonic clock (an arbitrary origin, nanosecond resolution); any thread.
    static double Now();
};

} // namespace engine
