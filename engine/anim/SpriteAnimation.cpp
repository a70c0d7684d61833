#include "engine/anim/SpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <utility>

namespace engine {

void SpriteAnimation::Setup(Definition definition) {
    definition_ = std::move(definition);
    // The frame on screen may not exist in the new list: nothing plays until the next Play().
    playing_ = false;
    done_ = false;
}

void SpriteAnimation::Play() {
    time_ = 0.0;
    done_ = false;
    playing_ = !definition_.frames.empty();
    if (playing_)
        Show(0);
}

void SpriteAnimation::Stop() {
    playing_ = false;
}

void SpriteAnimation::OnUpdate() {
    if (!playing_)
        return;
    time_ += Time::deltaTime();
    const SpriteFrames& frames = definition_.frames;
    Show(frames.FrameAt(time_, definition_.loop));
    if (definition_.loop)
        return;
    // Same slack as FrameAt, so the end comes with the step that would show the frame after the last.
    const double shown = time_ * static_cast<double>(frames.frameRate) + 1e-4;
    if (frames.frameRate > 0.0f && shown < static_cast<double>(frames.sprites.size()))
        return;
    playing_ = false;
    done_ = true;
    if (definition_.onDone) {
        // The callback may play again or replace the definition: hold a copy while it runs.
        DoneCallback callback = definition_.onDone;
        callback(*this);
    }
}

void SpriteAnimation::Show(size_t frame) {
    frame_ = frame;
    if (!renderer_)
        renderer_ = gameObject().GetComponent<SpriteRenderer>();
    SpriteRenderer* renderer = renderer_.Get();
    if (renderer == nullptr)
        return;
    const std::string& sprite = definition_.frames.sprites[frame];
    if (renderer->sprite() != sprite)
        renderer->SetSprite(sprite);
}

} // namespace engine
