#pragma once
// The metronome warm-up that opens a level, before its music: the intern walks in and taps the
// level's tempo on the frame clock, a measure is counted in, the player's taps are judged by a
// rhythm verifier on that clock, and once they are regular enough a measure is counted out and the
// listener takes over. Every wait falls on a beat of the metronome the intern's tambourine drives.
//
// Scene set-up: the tracker (a BaseRhythmicPerformanceTracker) sits on this object; the in-game
// canvas object carries an ITrainingViewHost, the intern object an InternAssistantManager, the
// recorder object a BeatTapsRecorder. The level's controls enable the component, call Init and
// StartTraining, and disable it when the training has finished.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/judging/IBeatTapsRecorderListener.h"
#include "rhythm/judging/IRhythmVerifierListener.h"
#include "rhythm/training/IInGameCanvasListener.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

class BaseRhythmicPerformanceTracker;
class BeatTapsRecorder;
class DoubleSourceAudioManager;
class ITrainingManagerListener;
class ITrainingViewHost;
class InternAssistantManager;
class RhythmVerifier;
class TrainingView;

class TrainingManager : public engine::Component,
                        public IInGameCanvasListener,
                        public IBeatTapsRecorderListener,
                        public IRhythmVerifierListener {
public:
    static constexpr const char* TAG = "TrainingManager";
    /// A next beat closer than this is the one the intern is tapping now: wait for the one after.
    static constexpr float NEXT_BEAT_MARGIN = 0.1f;
    /// The count image hides this many beats into the recording (c = M - 2).
    static constexpr int HIDE_IMAGE_BEATS_BEFORE_END = 2;
    /// The intern leaves after the count-out step with this number.
    static constexpr int MOVE_OUT_STEP = 3;

    // Set in the scene.
    engine::Handle<engine::GameObject> InGameCanvasGameObject;
    engine::Handle<engine::GameObject> InternAssistantGameObject;
    engine::Handle<engine::GameObject> BeatTapsRecorderGameObject;

    TrainingManager();
    ~TrainingManager() override;

    /// Once per level: the measure length M, the player whose click source sounds the metronome and
    /// the listener (none of them owned).
    void Init(int bpm, int measureDurationInBeats, float touchLatency, DoubleSourceAudioManager* audioManager,
              ITrainingManagerListener* listener);
    /// The intern plays idle and walks in; the metronome starts when it arrives.
    void StartTraining();
    /// Freezes the metronome; taps are ignored until Resume.
    void Pause();
    void Resume();
    /// Stops every routine of the training (the level is left).
    void Leave();

    void OnTrainingViewPrefabSpawned(engine::GameObject& trainingViewGameObject) override;
    void OnTapRecorded() override;
    void OnRhythmFound() override;
    void OnCorrectPerformanceDone() override;
    void OnHighPerformanceDone() override;
    void OnMeasureCompletelyTapped() override {}
    void OnRecordedTapHandled() override {}

    MetronomeRhythmHandler& GetMetronomeRhythmHandler() { return metronomeRhythmHandler; }
    TrainingView* GetTrainingView() const;
    int MeasureDurationInBeats() const { return measureDurationInBeats; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInternArrived();
    /// Recording stops and the count-out begins, once.
    void EndRecordingAndCountOut();
    /// Resumes on the metronome's next beat.
    engine::Routine WaitForNextBeat();
    engine::Routine ShowIntroductionSteps();
    engine::Routine PlayTambourinAndRecord();
    engine::Routine DisplayFinalCountdown();

    MetronomeRhythmHandler metronomeRhythmHandler;
    engine::Handle<BaseRhythmicPerformanceTracker> rhythmicPerformanceTracker;
    engine::Handle<BeatTapsRecorder> beatTapsRecorder;
    engine::Handle<InternAssistantManager> internAssistantManager;
    ITrainingViewHost* inGameCanvas = nullptr;
    engine::Handle<engine::Component> inGameCanvasComponent;
    engine::Handle<DoubleSourceAudioManager> audioManager;
    ITrainingManagerListener* listener = nullptr;
    engine::Handle<TrainingView> trainingView;
    std::unique_ptr<RhythmVerifier> rhythmVerifier;
    int bpm = 0;
    int measureDurationInBeats = 0;
};

} // namespace game
