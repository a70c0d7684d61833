#pragma once
// Turns touches into taps: each frame it notices a new touch (not over the interface) or the space
// key, at most one tap a frame, and tells its listeners at once while recording. One physics step
// later, unless a worker's effect blocks the general ripple, it puts the finger's tap trigger under
// the pointer for one physics step (whatever tap target lies there receives the tap) and, once that
// step has turned the trigger off again, shows a "TapWave" ripple there, when tap feedback is on.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
struct Template;
} // namespace engine

namespace game {

class FingerTapCollisionDetector;
class FxStateManager;
class IBeatTapsRecorderListener;

class BeatTapsRecorder : public engine::Component {
public:
    static constexpr const char* TAG = "BeatTapsRecorder";
    static constexpr const char* TAP_WAVE_RESOURCE = "TapWave";
    /// Physics steps from the frame that notices a tap until its tap target has received it: the
    /// step that puts the finger trigger under the pointer, then the step whose contact reaches it.
    static constexpr uint64_t PHYSICS_STEPS_TO_TAP_TARGET = 2;

    BeatTapsRecorder();

    /// Set in the scene: the finger's tap trigger object, with its circle trigger and its
    /// FingerTapCollisionDetector.
    engine::Handle<engine::GameObject> FingerTapDetectorGameObject;
    /// Show the ripple and move the finger trigger for each tap.
    bool TapFeedbackEnabled = false;
    /// Tell the listeners of each tap.
    bool IsRecording = false;

    /// Listeners hear the taps in the order they were added; none is owned.
    void AddListener(IBeatTapsRecorderListener* listener);
    void RemoveListener(IBeatTapsRecorderListener* listener);

    /// The instant (Engine::InstantNow's time line) of the tap this frame's input shows: the space
    /// key or the touch going down, the earlier when both do; the instant now when it shows none.
    static double TapInstantThisFrame();

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Routine ImmediateResponse();

    engine::Handle<FingerTapCollisionDetector> fingerTapDetector;
    const engine::Template* tapWaveResource = nullptr;
    std::vector<IBeatTapsRecorderListener*> listeners;
    // The listeners of the tap being told, so that one may add or remove listeners meanwhile.
    std::vector<IBeatTapsRecorderListener*> notified;
    FxStateManager& fxStateManager;
};

} // namespace game
