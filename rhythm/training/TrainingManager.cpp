/*
 * Runs the metronome training as a chain of callbacks and routines. StartTraining walks the intern
 * in, its arrival starts the tambourine, and that starts the count-in, which leads straight into
 * recording. Recorded taps go to the rhythm verifier, and the first result that ends the recording
 * starts the count-out, after which the listener is told. The intern, the tracker, the verifier
 * and the waits here share one metronome handler. OnCreate must have found the scene objects
 * before Init wires them together, and Init must come before StartTraining.
 */
#include "rhythm/training/TrainingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/judging/RhythmVerifier.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/training/ITrainingManagerListener.h"
#include "rhythm/training/ITrainingViewHost.h"
#include "rhythm/training/TrainingView.h"

namespace game {

// Defined here because the header only forward-declares RhythmVerifier, and destroying the
// unique_ptr needs the full type.
TrainingManager::TrainingManager() = default;
TrainingManager::~TrainingManager() = default;

// Finds the collaborators on the scene objects. A missing one is logged and left null, so later
// code tests each handle before using it.
void TrainingManager::OnCreate() {
    rhythmicPerformanceTracker = GetComponent<BaseRhythmicPerformanceTracker>();
    if (!rhythmicPerformanceTracker)
        engine::Log::Error(TAG, "no rhythmic performance tracker on " + gameObject().name());
    if (engine::GameObject* canvas = InGameCanvasGameObject.Get()) {
        inGameCanvas = canvas->GetComponent<ITrainingViewHost>();
        // The same canvas component is kept twice: the interface pointer makes the calls, and this
        // handle is tested before the view is released through that pointer.
        inGameCanvasComponent = dynamic_cast<engine::Component*>(inGameCanvas);
    }
    if (inGameCanvas != nullptr)
        inGameCanvas->SetListener(this);
    else
        engine::Log::Error(TAG, "no in-game canvas to show the training view in");
    if (engine::GameObject* recorder = BeatTapsRecorderGameObject.Get())
        beatTapsRecorder = recorder->GetComponent<BeatTapsRecorder>();
    if (!beatTapsRecorder)
        engine::Log::Error(TAG, "no tap recorder for the training");
    if (engine::GameObject* intern = InternAssistantGameObject.Get())
        internAssistantManager = intern->GetComponent<InternAssistantManager>();
    if (!internAssistantManager)
        engine::Log::Error(TAG, "no intern for the training");
}

void TrainingManager::OnEnable() {
    if (engine::GameObject* intern = InternAssistantGameObject.Get())
        intern->SetActive(true);
}

// Undoes what Init and OnEnable set up: the recorder no longer reports taps here, the tapping
// stops and the intern is hidden. OnEnable does not add the listener back; only Init does.
void TrainingManager::OnDisable() {
    if (BeatTapsRecorder* recorder = beatTapsRecorder.Get())
        recorder->RemoveListener(this);
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->StopTappingBeat();
    if (engine::GameObject* intern = InternAssistantGameObject.Get())
        intern->SetActive(false);
}

// Hands the shared metronome handler to the tracker, the verifier and the intern. Without a
// tracker no verifier is made, and OnTapRecorded then drops the taps.
void TrainingManager::Init(int newBpm, int measure, float touchLatency, DoubleSourceAudioManager* player,
                           ITrainingManagerListener* newListener) {
    bpm = newBpm;
    measureDurationInBeats = measure;
    audioManager = player;
    listener = newListener;
    if (BaseRhythmicPerformanceTracker* tracker = rhythmicPerformanceTracker.Get()) {
        // Seconds per beat: 120 bpm gives 60 / 120 = 0.5. The bpm is a divisor here, so it must be
        // above zero.
        tracker->Configure(60.0f / static_cast<float>(bpm), touchLatency, false, &metronomeRhythmHandler,
                           nullptr);
        rhythmVerifier = std::make_unique<RhythmVerifier>(&metronomeRhythmHandler, tracker, this);
    }
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->Init(&metronomeRhythmHandler, player, bpm);
    if (BeatTapsRecorder* recorder = beatTapsRecorder.Get())
        recorder->AddListener(this);
}

TrainingView* TrainingManager::GetTrainingView() const {
    return trainingView.Get();
}

// With an intern this returns at once and the rest follows from its arrival. Without one the
// listener is called before this method returns, so it must be ready for that call.
void TrainingManager::StartTraining() {
    InternAssistantManager* intern = internAssistantManager.Get();
    if (intern == nullptr) {
        // Without an intern there is nothing to count with; the level must not wait for ever.
        engine::Log::Error(TAG, "training started without an intern: it ends at once");
        if (listener != nullptr)
            listener->OnTrainingFinished();
        return;
    }
    intern->PlayIdleAnimation();
    intern->MoveIn([this] { OnInternArrived(); });
}

// Clears routines left from an earlier run, so that two count-ins cannot overlap. With debug
// enabled the training is skipped and the listener told straight away.
void TrainingManager::OnInternArrived() {
    StopAllRoutines();
    if (DebugUtils::IsDebugEnabled()) {
        if (listener != nullptr)
            listener->OnTrainingFinished();
        return;
    }
    if (BeatTapsRecorder* recorder = beatTapsRecorder.Get())
        recorder->TapFeedbackEnabled = true;
    if (DoubleSourceAudioManager* player = audioManager.Get())
        player->ConfigureForBaguetteMetronome();
    // The count-in is started from this callback rather than directly, because its waits read the
    // beat delays that the tambourine keeps moving on.
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->StartPlayingTambourin(false, [this] { StartRoutine(ShowIntroductionSteps()); });
}

// Fills the handle that ShowIntroductionSteps waits for; the view may arrive before or after the
// intern does.
void TrainingManager::OnTrainingViewPrefabSpawned(engine::GameObject& trainingViewGameObject) {
    trainingView = trainingViewGameObject.GetComponent<TrainingView>();
    if (!trainingView)
        engine::Log::Error(TAG, "the spawned training view " + trainingViewGameObject.name() +
                                    " has no TrainingView");
}

// At 120 bpm, a reading of 0.02 s is below the margin and is polled frame by frame, while a
// reading of 0.48 s is waited out in one go. Without the margin, two successive waits could end on
// the same beat.
engine::Routine TrainingManager::WaitForNextBeat() {
    // A delay this short (or negative) is the beat the tambourine is playing now; once the
    // tambourine has moved the next beat on, the wait takes the delay to it.
    while (metronomeRhythmHandler.GetNextBeatDelay() < NEXT_BEAT_MARGIN)
        co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(metronomeRhythmHandler.GetNextBeatDelay());
}

// Counts the measure in. With 4 beats it shows steps 4, 3, 2 and 1 with three waits between them;
// the last step has no wait after it, so recording opens while step 1 is on show.
engine::Routine TrainingManager::ShowIntroductionSteps() {
    if (!trainingView)
        co_await engine::WaitUntil([this] { return trainingView.Get() != nullptr; });
    const int measure = measureDurationInBeats;
    for (int step = measure; step >= 1; --step) {
        if (TrainingView* view = trainingView.Get())
            view->DisplayIntroductionStep(step);
        // The intern's instrument appears with the first number, so this is done for the first
        // step only.
        if (step == measure)
            if (InternAssistantManager* intern = internAssistantManager.Get()) {
                intern->SetEnabled(true);
                intern->ShowInstrument({});
            }
        if (step > 1)
            co_await WaitForNextBeat();
    }
    co_await PlayTambourinAndRecord();
}

engine::Routine TrainingManager::PlayTambourinAndRecord() {
    // Recording opens before the first wait, so that taps made early in the measure count too.
    // This flag is also what lets EndRecordingAndCountOut act.
    if (BeatTapsRecorder* recorder = beatTapsRecorder.Get())
        recorder->IsRecording = true;
    co_await engine::WaitForSeconds(metronomeRhythmHandler.GetNextBeatDelay() / 2.0f);
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->EnableTambourinMovement();
    co_await engine::WaitForSeconds(metronomeRhythmHandler.GetNextBeatDelay() / 2.0f);
    for (int step = measureDurationInBeats - 1; step >= 1; --step) {
        co_await WaitForNextBeat();
        // With 4 beats the loop runs 3, 2, 1 and the image goes at step 2, the second beat it
        // waits for. A measure of 2 beats would need step 0, which the loop does not reach.
        if (step == measureDurationInBeats - HIDE_IMAGE_BEATS_BEFORE_END)
            if (TrainingView* view = trainingView.Get())
                view->HideImage();
    }
}

// Judges the taps one by one as they come in; a good enough result returns through the callbacks
// below, which all end the recording in the same way.
void TrainingManager::OnTapRecorded() {
    if (rhythmVerifier)
        rhythmVerifier->HandleRecordedTap(measureDurationInBeats, true);
}

void TrainingManager::OnRhythmFound() {
    EndRecordingAndCountOut();
}

void TrainingManager::OnCorrectPerformanceDone() {
    EndRecordingAndCountOut();
}

void TrainingManager::OnHighPerformanceDone() {
    EndRecordingAndCountOut();
}

// Several results can arrive for the same taps. The recording flag is cleared before the routine
// starts, so a later call returns early and a second count-out cannot run beside the first.
void TrainingManager::EndRecordingAndCountOut() {
    BeatTapsRecorder* recorder = beatTapsRecorder.Get();
    if (recorder == nullptr || !recorder->IsRecording)
        return;
    recorder->IsRecording = false;
    StartRoutine(DisplayFinalCountdown());
}

// Shows one number per beat, then waits one beat more. With 4 beats the numbers 4 to 1 fall on
// four beats and the listener is told on the fifth, the first beat after the measure. Handles are
// read again after each wait, since their objects may have gone meanwhile.
engine::Routine TrainingManager::DisplayFinalCountdown() {
    for (int step = measureDurationInBeats; step >= 1; --step) {
        co_await WaitForNextBeat();
        if (TrainingView* view = trainingView.Get())
            view->DisplayFinalCountdownStep(step);
        // The intern walks off while the count goes on, so the remaining steps do not wait for it.
        // A measure shorter than 3 beats has no such step.
        if (step == MOVE_OUT_STEP)
            if (InternAssistantManager* intern = internAssistantManager.Get())
                intern->MoveOutToRight([this] {
                    if (InternAssistantManager* leaving = internAssistantManager.Get())
                        leaving->StopMoving();
                });
    }
    co_await WaitForNextBeat();
    if (TrainingView* view = trainingView.Get())
        if (inGameCanvasComponent)
            inGameCanvas->ReleaseTrainingView(view->gameObject());
    // Told last, after the view is released, because the listener may disable this component in
    // response.
    if (listener != nullptr)
        listener->OnTrainingFinished();
}

// Stops the shared clock together with the intern's tapping and the recorder, so that no tap is
// judged against a beat that stands still. Resume restores the same three.
void TrainingManager::Pause() {
    metronomeRhythmHandler.Pause();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->PauseTappingBeat();
    if (BeatTapsRecorder* recorder = beatTapsRecorder.Get()) {
        recorder->SetEnabled(false);
        recorder->TapFeedbackEnabled = false;
    }
}

void TrainingManager::Resume() {
    metronomeRhythmHandler.Resume();
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->ResumeTappingBeat();
    if (BeatTapsRecorder* recorder = beatTapsRecorder.Get()) {
        recorder->SetEnabled(true);
        recorder->TapFeedbackEnabled = true;
    }
}

// Ends any count or wait under way without telling the listener.
void TrainingManager::Leave() {
    StopAllRoutines();
}

} // namespace game
