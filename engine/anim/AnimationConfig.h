#pragma once
// Settings of one play of a named animation; the defaults are a plain play of the authored count.

#include <string>

namespace engine {

struct AnimationConfig {
    std::string animation;
    /// 0 loops for ever, -1 takes the animation's authored count, n > 0 plays n loops.
    int playTimes = -1;
    /// Where the play starts, in seconds of animation time (clamped to the animation).
    float position = 0.0f;
    /// This play's own rate, multiplied with the armature's time scale; 1 is authored speed.
    float timeScale = 1.0f;
    /// Seconds over which this animation's pose blends in over the pose shown when it starts, on
    /// the armature's clock; 0 takes over at once, or with a fade-out takes what that leaves.
    float fadeInTime = 0.0f;
    /// Seconds over which the pose shown when it starts blends out; 0 leaves only the fade-in.
    float fadeOutTime = 0.0f;
};

} // namespace engine
