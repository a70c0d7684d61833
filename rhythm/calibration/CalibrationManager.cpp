/*
 * Drives the calibration scene as a state machine advanced by callbacks, coroutines, beats and
 * taps. Loading the settings decides who asked for the calibration; set-up then wires the player,
 * tracker and verifier and opens the door. The welcome sequence's callback starts the music, whose
 * beats open the tapping phase. Taps on the circle go to the verifier, whose results and the
 * tracker's come back through the listener methods and end the attempt in success or failure.
 * Either way a new attempt goes through Retry and RestartAttempt, which reuse the same player and
 * rhythm handler.
 */
#include "rhythm/calibration/CalibrationManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LogManager.h"
#include "frame/fx/TapWave.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/services/ISessionManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/touch/InteractionsUtils.h"
#include "frame/touch/TouchScreen.h"
#include "frame/widgets/AnimatedButton.h"
#include "rhythm/calibration/CalibrationCanvasManager.h"
#include "rhythm/calibration/CalibrationRhythmicPerformanceTracker.h"
#include "rhythm/clock/MusicRhythmHandler.h"
#include "rhythm/clock/RhythmUtils.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"
#include "rhythm/judging/RhythmVerifier.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "rhythm/version/VersionUpdateData.h"
#include "rhythm/version/VersionUpdateManager.h"

namespace game {

CalibrationManager::CalibrationManager()
    : persistenceManager(PersistenceManager::Instance()), logManager(LogManager::Instance()) {}

// Defaulted here rather than in the header because the unique_ptr members need MusicRhythmHandler
// and RhythmVerifier to be complete types, and the header only declares them.
CalibrationManager::~CalibrationManager() = default;

DoubleSourceAudioManager* CalibrationManager::GetAudioManager() const {
    return audioManager.Get();
}

CalibrationRhythmicPerformanceTracker* CalibrationManager::GetTracker() const {
    return rhythmicPerformanceTracker.Get();
}

CalibrationCanvasManager* CalibrationManager::GetCanvasManager() const {
    return canvasManager.Get();
}

void CalibrationManager::OnCreate() {
    SceneBase::OnCreate();
    // Set before the settings are requested, because OnSettingsLoaded uses it and may be called as
    // soon as they are available.
    versionUpdateManager = &VersionUpdateManager::Instance();
    persistenceManager.LoadGameSettings([this](std::shared_ptr<GameSettings>) { OnSettingsLoaded(); });
    StartRoutine(PrepareAfterVersionCheck());
}

// Takes the two request flags out of the scene parameters. The version check is consulted only
// when neither is set, so a player's request is never turned into a required one. Setting the
// state last releases PrepareAfterVersionCheck with both flags final.
void CalibrationManager::OnSettingsLoaded() {
    calibrationRequestedByPlayer =
        sceneLoader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, false);
    calibrationRequestedByVersion =
        sceneLoader.PopParameter<bool>(SceneLoader::PARAM_SCENE_REQUESTED_BY_SYSTEM, false);
    if (!calibrationRequestedByPlayer && !calibrationRequestedByVersion)
        calibrationRequestedByVersion = versionUpdateManager->IsCalibrationRequiredByVersion();
    state = State::VERSION_CHECKED;
}

engine::Routine CalibrationManager::PrepareAfterVersionCheck() {
    // The state is tested before waiting because the settings may already have been loaded by the
    // time the routine starts.
    if (state != State::VERSION_CHECKED)
        co_await engine::WaitUntil([this] { return state == State::VERSION_CHECKED; });
    // Nobody asked for a calibration: a calibrated device goes home, and one that is not is marked
    // as a first launch, which OnHighPerformanceDone later passes on to the save.
    if (!calibrationRequestedByPlayer && !calibrationRequestedByVersion) {
        persistenceManager.IsCalibrated([this](bool calibrated) {
            if (calibrated) {
                persistenceManager.SaveNotFirstLaunch();
                CloseDoorAndLoadScene(SceneLoader::SCENE_HOME);
            } else {
                firstLaunch = true;
            }
        });
    }
    tapWaveResource = engine::Templates::Instance().Find(TapWave::TEMPLATE);
    if (tapWaveResource == nullptr)
        logManager.LogError(TAG, "The \"TapWave\" template is missing: taps show no ripple");
    if (engine::GameObject* intern = InternAssistantGameObject.Get())
        internAssistantManager = intern->GetComponent<InternAssistantManager>();
    if (!internAssistantManager)
        logManager.LogError(TAG, "No intern in the calibration scene");
    sessionManager = &SessionManagerProvider::Instance().GetSessionManager();
    // Releases SetUp, which needs the intern and the session manager found above.
    state = State::READY_TO_START;
}

void CalibrationManager::OnStart() {
    SceneBase::OnStart();
    StartRoutine(SetUp());
}

// Started from OnStart but held until PrepareAfterVersionCheck is done, so the order in which the
// settings and OnStart arrive does not matter.
engine::Routine CalibrationManager::SetUp() {
    if (state != State::READY_TO_START)
        co_await engine::WaitUntil([this] { return state == State::READY_TO_START; });
    state = State::SETUP_READY;
    if (engine::GameObject* canvas = CanvasGameObject.Get())
        canvasManager = canvas->GetComponent<CalibrationCanvasManager>();
    if (!canvasManager)
        logManager.LogError(TAG, "No calibration canvas: nothing can be shown");
    audioManager = GetComponent<DoubleSourceAudioManager>();
    rhythmicPerformanceTracker = GetComponent<CalibrationRhythmicPerformanceTracker>();
    beatDuration = RhythmUtils::GetBeatDuration(static_cast<float>(MUSIC_BPM));
    DoubleSourceAudioManager* player = audioManager.Get();
    CalibrationRhythmicPerformanceTracker* tracker = rhythmicPerformanceTracker.Get();
    // Without either component the set-up ends here: the state stays at SETUP_READY and the door
    // is not asked to open.
    if (player == nullptr || tracker == nullptr) {
        logManager.LogError(TAG, "The calibration needs a music player and a tracker on its controller");
        co_return;
    }
    // Passing this object as listener is what brings OnMusicStarted back once the music plays.
    player->Init(MUSIC_TRACK, true, this);
    // Owned here and lent as a raw pointer to the tracker, the verifier and the intern. It is
    // created once and kept across attempts, so those pointers stay valid when RestartAttempt
    // rebuilds the verifier.
    rhythmHandler = std::make_unique<MusicRhythmHandler>(player, beatDuration);
    tracker->Configure(beatDuration, false, rhythmHandler.get(), this);
    rhythmVerifier = std::make_unique<RhythmVerifier>(rhythmHandler.get(), tracker, this);
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->Init(rhythmHandler.get(), player, MUSIC_BPM);
    if (engine::GameObject* circle = TargetCircleGameObject.Get())
        circleCollider = circle->GetComponent<engine::Collider2D>();
    OpenDoor([this] { OnDoorOpened(); });
}

// Two things must happen before the calibration starts, in either order: the intern has moved in,
// and the state has reached SETUP_DONE. The first starts StartWhenSetUpDone, which waits for the
// second. When a version requires the calibration, the second comes from the dialog's button;
// otherwise it is set here at once.
void CalibrationManager::OnDoorOpened() {
    if (InternAssistantManager* intern = internAssistantManager.Get()) {
        intern->PlayIdleAnimation();
        intern->MoveIn([this] { StartRoutine(StartWhenSetUpDone()); });
    } else {
        StartRoutine(StartWhenSetUpDone());
    }
    if (calibrationRequestedByVersion) {
        if (engine::GameObject* dialog = CalibrationRequiredDialogGameObject.Get())
            dialog->SetActive(true);
        if (engine::GameObject* ok = CalibrationRequiredDialogOkGameObject.Get()) {
            ok->SetActive(true);
            dialogOkButton = ok->GetComponent<AnimatedButton>();
            if (AnimatedButton* button = dialogOkButton.Get())
                button->Show();
        }
    } else {
        state = State::SETUP_DONE;
    }
}

void CalibrationManager::OnCalibrationRequiredDialogClicked() {
    // Only the first click counts: it moves the state on, and a later one would otherwise throw a
    // running attempt back to SETUP_DONE.
    if (state != State::SETUP_READY)
        return;
    if (AnimatedButton* button = dialogOkButton.Get(); button != nullptr && button->IsShown())
        button->Hide();
    if (engine::GameObject* dialog = CalibrationRequiredDialogGameObject.Get())
        dialog->SetActive(false);
    state = State::SETUP_DONE;
}

// Joins the intern's arrival with the acknowledged dialog; whichever comes last lets the
// calibration begin.
engine::Routine CalibrationManager::StartWhenSetUpDone() {
    if (state != State::SETUP_DONE)
        co_await engine::WaitUntil([this] { return state == State::SETUP_DONE; });
    StartCalibration();
}

void CalibrationManager::StartCalibration() {
    if (sessionManager != nullptr)
        sessionManager->LaunchCalibration(IsMandatoryCalibration());
    CalibrationCanvasManager* canvas = canvasManager.Get();
    // The music is started by the welcome sequence's callback, so without a canvas the calibration
    // goes no further than the session report.
    if (canvas == nullptr)
        return;
    if (calibrationRequestedByPlayer || state == State::DONE)
        canvas->ShowBackButton();
    canvas->ShowWelcomeMessage([this] { StartMusic(); });
}

// Shared by the first attempt and by RestartAttempt. Both come here with the state at SETUP_DONE,
// and MUSIC_STARTED is what lets the next OnBeat open the tapping phase.
void CalibrationManager::StartMusic() {
    if (DoubleSourceAudioManager* player = audioManager.Get())
        player->StartRoutine(player->LoadPrepareAndStartMusic(true));
    if (InternAssistantManager* intern = internAssistantManager.Get())
        intern->ShowInstrument({});
    if (state == State::SETUP_DONE)
        state = State::MUSIC_STARTED;
}

void CalibrationManager::OnMusicStarted() {
    StartRoutine(StartBeatsAfterOneBeat());
}

// At 90 beats per minute the wait is 60 / 90, about 0.667 s, before the tracker is told to send
// beats.
engine::Routine CalibrationManager::StartBeatsAfterOneBeat() {
    co_await engine::WaitForSeconds{beatDuration};
    if (CalibrationRhythmicPerformanceTracker* tracker = rhythmicPerformanceTracker.Get())
        tracker->NotifyBeatSynchronizations();
}

// Only two states react to a beat. The first beat of an attempt shows the circle, accepts taps and
// starts the tambourine; the first beat after the rhythm is found moves on to TAMBOURIN_STARTED,
// the one state in which OnHighPerformanceDone counts. Other beats change nothing.
void CalibrationManager::OnBeat() {
    if (state == State::MUSIC_STARTED) {
        state = State::FIND_RHYTHM;
        isRhythmTapExpected = true;
        ScaleCircle(CIRCLE_SHOWN_SCALE);
        if (InternAssistantManager* intern = internAssistantManager.Get())
            intern->StartPlayingTambourin(true, {});
    } else if (state == State::KEEP_RHYTHM) {
        state = State::TAMBOURIN_STARTED;
    }
}

void CalibrationManager::ScaleCircle(float scale) {
    if (engine::GameObject* circle = TargetCircleGameObject.Get())
        engine::Tweens::Scale(circle->transform(), scale, CIRCLE_SCALE_DURATION);
}

// A touch goes to one place only. While taps are expected it is judged if it lands on the circle
// and dropped if it misses, without counting toward the tap limits; the rest of the time it
// advances the speech bubble.
void CalibrationManager::OnUpdate() {
    SceneBase::OnUpdate();
    if (!InteractionsUtils::IsTouchDown())
        return;
    if (isRhythmTapExpected) {
        // The collider lives in world space, so the pointer's screen position is converted before
        // the overlap test.
        const engine::Vec3 world = TouchScreen::ToWorldPoint(TouchScreen::PointerPosition());
        engine::Collider2D* circle = circleCollider.Get();
        if (circle != nullptr && circle->OverlapPoint({world.x, world.y}))
            HandleRhythmTap();
    } else if (CalibrationCanvasManager* canvas = canvasManager.Get()) {
        if (InternAssistantMessageView* bubble = canvas->GetMessageView())
            bubble->HandleTap();
    }
}

// The ripple is feedback for the touch alone and appears whether or not a verifier exists to judge
// it.
void CalibrationManager::HandleRhythmTap() {
    if (tapWaveResource != nullptr)
        if (engine::GameObject* ripple = engine::Instantiate(*tapWaveResource, &transform()))
            if (auto* wave = ripple->GetComponent<TapWave>()) {
                wave->SetColor(TAP_WAVE_COLOR);
                wave->Show(TouchScreen::PointerPosition());
            }
    if (!rhythmVerifier)
        return;
    // Relies on the order of the State values: KEEP_RHYTHM, TAMBOURIN_STARTED and DONE count as
    // kept. A new state must be placed with this comparison, and the one in OnRecordedTapHandled,
    // in mind. Before that point 10 taps are required, afterwards 8.
    const bool rhythmKept = state >= State::KEEP_RHYTHM;
    rhythmVerifier->HandleRecordedTap(rhythmKept ? PERF_REGULAR_REQUIRED_TAPS : PERF_MINIMUM_REQUIRED_TAPS,
                                      rhythmKept);
}

void CalibrationManager::OnMeasureCompletelyTapped() {
    if (CalibrationCanvasManager* canvas = canvasManager.Get())
        canvas->ShowRandomPositiveFeedback();
}

// The tracker is given the same count of 8 that HandleRhythmTap passes from the next tap on. The
// state then waits in KEEP_RHYTHM for a beat.
void CalibrationManager::OnRhythmFound() {
    if (CalibrationRhythmicPerformanceTracker* tracker = rhythmicPerformanceTracker.Get())
        tracker->ClearPreviousTaps(PERF_REGULAR_REQUIRED_TAPS);
    state = State::KEEP_RHYTHM;
}

void CalibrationManager::OnHighPerformanceDone() {
    // A high performance reported before the beat that follows OnRhythmFound is ignored, as is a
    // second report once the state is DONE.
    if (state != State::TAMBOURIN_STARTED)
        return;
    logManager.LogInfo(TAG, "Calibration done!");
    state = State::DONE;
    StopCalibration();
    if (CalibrationCanvasManager* canvas = canvasManager.Get()) {
        // The validation messages are paced by the player, so the callback holds a handle and
        // checks it again in case the canvas is gone by then.
        engine::Handle<CalibrationCanvasManager> handle(canvas);
        canvas->ShowValidationMessage([handle] {
            if (CalibrationCanvasManager* c = handle.Get())
                c->ShowCalibrationEnd();
        });
    }
    // Read once, so the session report and the saved settings hold the same latency.
    const float latency = rhythmicPerformanceTracker ? rhythmicPerformanceTracker->TouchLatency : 0.0f;
    if (sessionManager != nullptr)
        sessionManager->CompleteCalibration(IsMandatoryCalibration(), totalTaps, true, latency);
    persistenceManager.SaveCalibration(latency, firstLaunch,
                                       versionUpdateManager->GetVersionUpdateData().Version);
}

void CalibrationManager::OnRecordedTapHandled() {
    // The latency is shown only once the rhythm is found; while it is still sought, taps are
    // merely counted.
    if (state >= State::KEEP_RHYTHM && rhythmicPerformanceTracker)
        if (CalibrationCanvasManager* canvas = canvasManager.Get())
            canvas->ShowLatency(rhythmicPerformanceTracker->TouchLatency);
    ++totalTaps;
    // A tap that has already completed the calibration must not fail it, even if it is the
    // fortieth.
    if (state == State::DONE)
        return;
    // Twenty taps without finding the rhythm fail the attempt; if it was found by then, the player
    // has until tap 40. The equality tests work because the count rises by one per tap and
    // RestartAttempt sets it back to 0.
    if (totalTaps == MAX_TAPS || (totalTaps == MAX_TAPS_TO_FIND_RHYTHM && state == State::FIND_RHYTHM))
        FailAttempt(totalTaps);
}

// Undoes what the first beat set up. Clearing isRhythmTapExpected matters most: the messages that
// follow wait for the player's taps, which would otherwise still go to the circle. The music is
// left playing.
void CalibrationManager::StopCalibration() {
    if (InternAssistantManager* intern = internAssistantManager.Get()) {
        intern->StopTappingBeat();
        intern->HideInstrument();
    }
    ScaleCircle(0.0f);
    isRhythmTapExpected = false;
}

// Reports the attempt as unsuccessful, with -1 where a success gives the measured latency. Nothing
// is saved in the settings.
void CalibrationManager::FailAttempt(int tapsCount) {
    if (sessionManager != nullptr)
        sessionManager->CompleteCalibration(IsMandatoryCalibration(), tapsCount, false, -1.0f);
    StopCalibration();
    Retry();
}

void CalibrationManager::Retry(bool afterSuccess) {
    // Beats must stop before the messages: one still arriving after RestartAttempt sets
    // MUSIC_STARTED would open the tapping before the restarted clip's own first beat.
    if (CalibrationRhythmicPerformanceTracker* tracker = rhythmicPerformanceTracker.Get())
        tracker->StopBeatNotifications();
    CalibrationCanvasManager* canvas = canvasManager.Get();
    if (canvas == nullptr)
        return;
    canvas->ClearText();
    canvas->Reset();
    if (afterSuccess)
        canvas->ShowAgainMessage([this] { RestartAttempt(); });
    else
        canvas->ShowRetryMessage([this] { RestartAttempt(); });
}

// Runs from the callback of the retry or again messages. The state must be back at SETUP_DONE
// before StartMusic, which moves on to MUSIC_STARTED only from there.
void CalibrationManager::RestartAttempt() {
    totalTaps = 0;
    state = State::SETUP_DONE;
    if (CalibrationRhythmicPerformanceTracker* tracker = rhythmicPerformanceTracker.Get()) {
        // The tracker is configured again before the new verifier receives it, as in SetUp.
        tracker->Configure(beatDuration, false, rhythmHandler.get(), this);
        rhythmVerifier = std::make_unique<RhythmVerifier>(rhythmHandler.get(), tracker, this);
    }
    // From the beginning of the clip, so that the first beat event is the clip's.
    if (DoubleSourceAudioManager* player = audioManager.Get())
        player->Stop();
    StartMusic();
}

void CalibrationManager::OnRecalibrateClicked() {
    // Offered only after a success, and refused once the scene is being left.
    if (state != State::DONE || leaving)
        return;
    if (CalibrationCanvasManager* canvas = canvasManager.Get())
        canvas->ShowBackButton();
    // A success leaves the music playing through the validation messages, so it is silenced here
    // rather than at the restart.
    if (DoubleSourceAudioManager* player = audioManager.Get())
        player->Stop();
    Retry(true);
}

void CalibrationManager::OnContinueClicked() {
    Leave();
}

// The flag lets the first call through only, so pressing Continue and then back does not send the
// intern out or load home twice.
void CalibrationManager::Leave() {
    if (leaving)
        return;
    leaving = true;
    InternAssistantManager* intern = internAssistantManager.Get();
    if (intern == nullptr) {
        CloseDoorAndLoadScene(SceneLoader::SCENE_HOME);
        return;
    }
    intern->MoveOutToRight([this] { CloseDoorAndLoadScene(SceneLoader::SCENE_HOME); });
}

void CalibrationManager::OnBackPressed() {
    if (calibrationRequestedByPlayer)
        Leave();
    else
        Quit();
}

// Coming back to the game in the middle of an attempt reloads the scene from scratch; a finished
// calibration is already saved and stays as it is.
void CalibrationManager::OnApplicationRetrievedFocus() {
    if (state == State::DONE || DebugUtils::IsDebugEnabled())
        return;
    if (sessionManager != nullptr)
        sessionManager->CalibrationLostFocus();
    // OnSettingsLoaded popped these flags from the parameters, so they are handed over again.
    // Without them the reloaded scene would forget the player's request and could go straight home
    // on a calibrated device.
    const Parameters parameters{
        {SceneLoader::PARAM_SCENE_REQUESTED_BY_PLAYER, calibrationRequestedByPlayer},
        {SceneLoader::PARAM_SCENE_REQUESTED_BY_SYSTEM, calibrationRequestedByVersion}};
    LoadScene(SceneLoader::SCENE_CALIBRATION, &parameters);
}

} // namespace game
