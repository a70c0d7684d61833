/*
 * Picks up a tap from the frame's input, tells the listeners in that same frame, and leaves the
 * trigger move and the ripple to a routine that runs across the next two physics steps. OnCreate
 * looks up the detector and the ripple template the routine needs; if either is missing, that
 * piece of feedback is skipped and the listeners still hear the tap. TapInstantThisFrame reads
 * only the input snapshot and the engine clock, so it can be called without a recorder.
 */
#include "rhythm/judging/BeatTapsRecorder.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSnapshot.h"
#include "frame/core/LogManager.h"
#include "frame/fx/FxStateManager.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/FingerTapCollisionDetector.h"
#include "frame/touch/InteractionsUtils.h"
#include "rhythm/judging/IBeatTapsRecorderListener.h"

#include <algorithm>
#include <limits>

namespace game {

BeatTapsRecorder::BeatTapsRecorder() : fxStateManager(FxStateManager::Instance()) {}

// Null is ignored, but duplicates are kept: a listener added twice is told twice per tap, and each
// removal takes out one entry.
void BeatTapsRecorder::AddListener(IBeatTapsRecorderListener* listener) {
    if (listener != nullptr)
        listeners.push_back(listener);
}

void BeatTapsRecorder::RemoveListener(IBeatTapsRecorderListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

double BeatTapsRecorder::TapInstantThisFrame() {
    const engine::InputSnapshot& input = engine::Input::snapshot();
    // Infinity stands for no tap found, so std::min works whichever input came first: space at
    // 10.004 and a touch at 10.001 give 10.001.
    double instant = std::numeric_limits<double>::infinity();
    if (input.GetKeyDown(engine::KeyCode::Space))
        instant = input.KeyDownInstant(engine::KeyCode::Space);
    // The same touch the tap test takes: a single touch that began, else the primary button.
    if (input.touchCount() == 1 && input.GetTouch(0).phase == engine::TouchPhase::Began)
        instant = std::min(instant, input.GetTouch(0).instant);
    else if (input.GetMouseButtonDown(0))
        instant = std::min(instant, input.MouseButtonDownInstant(0));
    if (instant == std::numeric_limits<double>::infinity())
        return engine::Engine::Current().InstantNow();
    return instant;
}

void BeatTapsRecorder::OnCreate() {
    if (engine::GameObject* detector = FingerTapDetectorGameObject.Get())
        fingerTapDetector = detector->GetComponent<FingerTapCollisionDetector>();
    if (!fingerTapDetector)
        LogManager::Instance().LogWarning(TAG, "No finger tap detector: taps reach no tap target");
    tapWaveResource = engine::Templates::Instance().Find(TAP_WAVE_RESOURCE);
    if (tapWaveResource == nullptr)
        LogManager::Instance().LogError(TAG, "The \"TapWave\" template is missing: taps show no ripple");
}

void BeatTapsRecorder::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space) && !InteractionsUtils::IsTouchDown())
        return;
    // Started before the recording check, so the feedback does not depend on IsRecording.
    StartRoutine(ImmediateResponse());
    if (!IsRecording)
        return;
    // A listener added by a callback waits for the next tap, and the lookup skips one that an
    // earlier callback removed, whose pointer may no longer be valid.
    notified = listeners;
    for (IBeatTapsRecorderListener* listener : notified) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->OnTapRecorded();
    }
}

engine::Routine BeatTapsRecorder::ImmediateResponse() {
    co_await engine::NextPhysicsStep{};
    if (fxStateManager.BlockTapWave() || !TapFeedbackEnabled)
        co_return;
    // Read once and kept, so that the trigger and the ripple share one spot even if the pointer
    // moves between the two steps.
    const engine::Vec2 position = engine::Input::mousePosition();
    if (FingerTapCollisionDetector* detector = fingerTapDetector.Get())
        detector->TapAt(position);
    // The ripple follows the step the trigger is on for, when the trigger goes off again.
    co_await engine::NextPhysicsStep{};
    if (tapWaveResource != nullptr) {
        engine::GameObject* ripple = engine::Instantiate(*tapWaveResource, &transform());
        if (TapWave* wave = ripple != nullptr ? ripple->GetComponent<TapWave>() : nullptr)
            wave->Show(position);
    }
}

} // namespace game
