#pragma once
// The pointer tests shared by the game's touch handling. Each answers false while the primary
// pointer is over an interface element, so taps on buttons never reach the game behind them.

namespace game {

class InteractionsUtils {
public:
    /// Exactly one touch is down and it began this frame; otherwise the primary mouse button went down.
    static bool IsTouchDown();
    /// Exactly one touch is down and it ended this frame; otherwise the primary mouse button went up.
    static bool IsTouchUp();
    /// The primary mouse button (or the finger standing for it) is held.
    static bool IsPressedDown();
};

} // namespace game
