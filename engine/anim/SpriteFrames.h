#pragma once
// A flip-book: sprite resource paths shown one after the other at a steady rate. Shared by the
// sprite animation component and the animator's states.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct SpriteFrames {
    /// Resource paths of the frames in order ("FX/flash_01"), as SpriteRenderer::SetSprite takes them.
    std::vector<std::string> sprites;
    /// Frames per second, usually 12 to 30; 0 or less shows the first frame only.
    float frameRate = 12.0f;

    bool empty() const { return sprites.empty(); }
    /// Seconds of one pass over every frame; 0 without frames or without a rate.
    float Length() const;
    /// Index of the frame shown `seconds` after the start: a loop wraps round, otherwise the last
    /// frame holds. 0 when there are no frames.
    size_t FrameAt(double seconds, bool loop) const;
};

} // namespace engine
