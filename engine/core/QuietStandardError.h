#pragma once
// Silences the process's standard error for its lifetime. System libraries probed through SDL (the
// ALSA sound library on a machine without a sound card, the Wayland client without a session) print
// their own error lines there; the caller reports the probe's outcome in one line of its own instead.
// Use it around a probe on the main thread only, never around the game's own messages.

namespace engine {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

} // namespace engine
