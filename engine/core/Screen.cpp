#include "engine/core/Screen.h"

namespace engine {

namespace {
int g_width = Screen::REFERENCE_WIDTH;
int g_height = Screen::REFERENCE_HEIGHT;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}

} // namespace engine
