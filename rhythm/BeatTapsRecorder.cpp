/*
 * Turns a key press or touch into two independent results: feedback, run as a routine after the
 * next physics step, and, only while IsRecording is set, a call to the registered listeners in the
 * same update. OnCreate looks up the tap detector and the ripple template; either may be missing,
 * and the feedback then goes without that part.
 */
#include "rhythm/BeatTapsRecorder.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "frame/core/LogManager.h"
#include "frame/fx/FxStateManager.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/FingerTapCollisionDetector.h"
#include "frame/touch/InteractionsUtils.h"
#include "rhythm/IBeatTapsRecorderListener.h"

#include <algorithm>

namespace game {

BeatTapsRecorder::BeatTapsRecorder() : fxStateManager(FxStateManager::Instance()) {}

void BeatTapsRecorder::AddListener(IBeatTapsRecorderListener* listener) {
    // The same listener added twice is called twice per tap, and RemoveListener takes out one
    // entry at a time.
    if (listener != nullptr)
        listeners.push_back(listener);
}

void BeatTapsRecorder::RemoveListener(IBeatTapsRecorderListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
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
    StartRoutine(ImmediateResponse());
    if (!IsRecording)
        return;
    // Loops over a copy, since a listener may add or remove listeners while being called. One
    // removed during the loop is skipped by the lookup below; one added is first called on the
    // next tap.
    notified = listeners;
    for (IBeatTapsRecorderListener* listener : notified) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->OnTapRecorded();
    }
}

engine::Routine BeatTapsRecorder::ImmediateResponse() {
    co_await engine::NextPhysicsStep{};
    // Blocking the ripple also keeps the tap from the detector, as both come after this check.
    if (fxStateManager.BlockTapWave() || !TapFeedbackEnabled)
        co_return;
    const engine::Vec2 position = engine::Input::mousePosition();
    if (FingerTapCollisionDetector* detector = fingerTapDetector.Get())
        detector->TapAt(position);
    if (tapWaveResource != nullptr) {
        engine::GameObject* ripple = engine::Instantiate(*tapWaveResource, &transform());
        if (TapWave* wave = ripple != nullptr ? ripple->GetComponent<TapWave>() : nullptr)
            wave->Show(position);
    }
}

} // namespace game
