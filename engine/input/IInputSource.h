#pragma once
// Where a frame's input comes from: SDL's event queue in a window, a script in headless runs.

namespace engine {

class InputFrameBuilder;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    /// Called once per frame, at the start of the frame, after the frame clock has advanced (so
    /// Time::time() and Time::frameCount() read this frame's values). Feeds the frame's events.
    virtual void Poll(InputFrameBuilder& frame) = 0;
};

} // namespace engine
