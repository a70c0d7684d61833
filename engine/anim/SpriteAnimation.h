#pragma once
// Flips a SpriteRenderer through a list of sprites at a frame rate, on game time (it stands still
// while the time scale is 0): looping for ever, or once with a callback when the last frame has
// had its time on screen.

#include "engine/anim/SpriteFrames.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstddef>
#include <functional>

namespace engine {

class SpriteRenderer;

class SpriteAnimation : public Component {
public:
    using DoneCallback = std::function<void(SpriteAnimation&)>;

    /// What to play.
    struct Definition {
        SpriteFrames frames;
        /// Loops for ever when true; otherwise plays once and holds the last frame.
        bool loop = true;
        /// Called once at the end of a play that does not loop; may play again.
        DoneCallback onDone;
    };

    /// Stops any play; the new definition plays from the next Play().
    void Setup(Definition definition);
    const SpriteFrames& frames() const { return definition_.frames; }
    bool loop() const { return definition_.loop; }

    /// The renderer flipped; by default the one on this object, looked up when first needed.
    void SetRenderer(SpriteRenderer* renderer) { renderer_ = renderer; }

    /// From the first frame, shown at once. Without frames nothing plays.
    void Play();
    /// Holds the frame shown; no callback.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// True once a play that does not loop reached its end.
    bool IsDone() const { return done_; }
    /// Index of the frame on screen.
    size_t currentFrame() const { return frame_; }
    /// Seconds since the last Play().
    double time() const { return time_; }

    void OnUpdate() override;

private:
    void Show(size_t frame);

    Definition definition_;
    Handle<SpriteRenderer> renderer_;
    double time_ = 0.0;
    size_t frame_ = 0;
    bool playing_ = false;
    bool done_ = false;
};

} // namespace engine
