#pragma once
// The width of a text set on one line, in canvas units: DejaVu Sans (Bold when asked) at the text's
// size, one pixel per unit, kerning included, as the interface texts lay their lines out.

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

#include <string>

namespace game::testing {

inline int LineWidth(const std::string& text, int size, bool bold) {
    engine::FontMetrics& fonts = engine::FontMetrics::Instance();
    int width = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = engine::Utf8::Decode(text, i);
        if (previous != 0)
            width += fonts.Kerning(previous, c, size, bold);
        width += fonts.GlyphOf(c, size, bold).advance;
        previous = c;
    }
    return width;
}

} // namespace game::testing
