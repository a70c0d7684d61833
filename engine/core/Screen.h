#pragma once
// Size of the drawable screen in pixels (the window, or the off-screen surface when headless).
// The renderer keeps it current; input positions are in these pixels, origin at the lower left.

#include "engine/core/Rect.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    /// The part of the screen clear of notches and rounded corners, in pixels from the lower left;
    /// the whole screen unless a platform (or a test) sets one.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    /// Back to the whole screen.
    static void ResetSafeArea();
    /// Portrait reference resolution that layouts are authored for.
    static constexpr int REFERENCE_WIDTH = 1080;
    static constexpr int REFERENCE_HEIGHT = 1920;
};

} // namespace engine
