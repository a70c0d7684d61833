#pragma once
// Tween clean-up shared by every animated view.

#include <memory>

namespace engine {
class Tween;
}

namespace game {

class TweenHelper {
public:
    /// Kills a tween that exists and is playing, without completing it (its completion callback
    /// never runs); a finished, paused or missing tween is left alone.
    static void KillTweenIfPlaying(const std::shared_ptr<engine::Tween>& tween);
};

} // namespace game
