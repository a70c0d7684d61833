/*
 * Holds the screen size and an optional safe area in file-level variables shared by the whole
 * process.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
int g_width = Screen::REFERENCE_WIDTH;
int g_height = Screen::REFERENCE_HEIGHT;
bool g_hasSafeArea = false;
Rect g_safeArea;
} // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
// A safe area that was set explicitly stays as it is; without one, safeArea follows the new size.
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}

Rect Screen::safeArea() {
    if (g_hasSafeArea)
        return g_safeArea;
    return {0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
}

void Screen::SetSafeArea(Rect area) {
    g_safeArea = area;
    g_hasSafeArea = true;
}

void Screen::ResetSafeArea() {
    g_hasSafeArea = false;
}

} // namespace engine
