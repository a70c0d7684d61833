#pragma once
// One finger on the screen as seen in this frame's input snapshot.

#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stable while the finger is down; the lowest free number when it goes down. The mouse is finger 0.
    int fingerId = 0;
    /// Screen pixels, origin at the lower left, y up.
    Vec2 position;
    /// Movement since the previous frame, in pixels.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    /// The instant (Engine::InstantNow's time line) of the event that gave the touch its phase:
    /// when it went down for Began, when it last moved for Moved, when it went up for Ended.
    double instant = 0.0;
};

} // namespace engine
