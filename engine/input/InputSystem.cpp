/*
 * Each frame the builder starts first and the source is polled after it, so new events queue
 * behind those held back from the frame before.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<IInputSource> source) : source_(std::move(source)) {}

void InputSystem::SetSource(std::unique_ptr<IInputSource> source) {
    source_ = std::move(source);
    builder_.Reset();
}

void InputSystem::BeginFrame() {
    builder_.BeginFrame(Engine::HasCurrent() ? Engine::Current().FrameInstant() : 0.0);
    if (source_)
        source_->Poll(builder_);
}

} // namespace engine
