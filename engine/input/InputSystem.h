#pragma once
// Takes the input snapshot at the start of every frame, from its source; the static Input facade
// reads it. Without a source (or without this system) nothing is ever pressed.

#include "engine/core/EngineSystem.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputFrameBuilder.h"
#include "engine/input/InputSnapshot.h"

#include <memory>

namespace engine {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<IInputSource> source = nullptr);

    /// Replaces the source; keys and touches held through the old one are forgotten.
    void SetSource(std::unique_ptr<IInputSource> source);
    IInputSource* source() const { return source_.get(); }

    void BeginFrame() override;

    const InputSnapshot& snapshot() const { return builder_.snapshot(); }

private:
    std::unique_ptr<IInputSource> source_;
    InputFrameBuilder builder_;
};

} // namespace engine
