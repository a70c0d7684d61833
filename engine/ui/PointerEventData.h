#pragma once
// What the event system tells an interface element about the primary pointer (the first touch, or
// the mouse's left button). Positions are screen pixels, origin at the lower left.

#include "engine/core/Vec2.h"

namespace engine {

struct PointerEventData {
    /// Where the pointer is now.
    Vec2 position;
    /// Where it went down.
    Vec2 pressPosition;
    /// Moved since the last event of this press.
    Vec2 delta;
};

} // namespace engine
