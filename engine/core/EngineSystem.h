#pragma once
// A service the frame loop drives (input, physics, tweens, audio, rendering). Each hook is one stage
// of the frame; see Engine::Tick for the order. Systems are owned by the Engine.

namespace engine {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// First stage of a frame: take the input snapshot.
    virtual void BeginFrame() {}
    /// After the fixed hooks of one fixed step: step the world and deliver its events.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// After the update hooks and the routines: tweens.
    virtual void AfterRoutines() {}
    /// After the late update hooks: the audio's share of the frame.
    virtual void AudioUpdate() {}
    /// Draw the frame.
    virtual void RenderFrame() {}
    /// A scene is about to be torn down (its objects are still there).
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

} // namespace engine
