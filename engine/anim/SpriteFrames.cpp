#include "engine/anim/SpriteFrames.h"

#include <cmath>

namespace engine {

float SpriteFrames::Length() const {
    if (sprites.empty() || !(frameRate > 0.0f))
        return 0.0f;
    return static_cast<float>(sprites.size()) / frameRate;
}

size_t SpriteFrames::FrameAt(double seconds, bool loop) const {
    if (sprites.empty() || !(frameRate > 0.0f) || !(seconds > 0.0))
        return 0;
    // Frame times add up float frame steps: a hair of slack keeps a frame boundary reached by
    // summing 1/60 s steps from landing a step late.
    const double position = std::floor(seconds * static_cast<double>(frameRate) + 1e-4);
    const double count = static_cast<double>(sprites.size());
    if (loop)
        return static_cast<size_t>(std::fmod(position, count));
    return position >= count ? sprites.size() - 1 : static_cast<size_t>(position);
}

} // namespace engine
