#pragma once
// The four corner colours of a rich text's colour gradient. Each letter's box is blended from its
// top-left, top-right, bottom-left and bottom-right colours, and the letter's own colour (the
// text's, or a colour tag's) is multiplied by them: a white text shows the gradient as it is.

#include "engine/core/Color.h"

namespace engine {

struct VertexGradient {
    Color topLeft;
    Color topRight;
    Color bottomLeft;
    Color bottomRight;

    constexpr VertexGradient() = default;
    constexpr explicit VertexGradient(Color all)
        : topLeft(all), topRight(all), bottomLeft(all), bottomRight(all) {}
    constexpr VertexGradient(Color tl, Color tr, Color bl, Color br)
        : topLeft(tl), topRight(tr), bottomLeft(bl), bottomRight(br) {}
    constexpr bool operator==(const VertexGradient&) const = default;

    /// Top to bottom.
    static constexpr VertexGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    /// Left to right.
    static constexpr VertexGradient Horizontal(Color left, Color right) { return {left, right, left, right}; }
};

} // namespace engine
