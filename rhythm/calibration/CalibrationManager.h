#pragma once
// Controller of the calibration scene: measures the player's touch latency, the delay between a beat
// of the music and the moment the device reports a tap on it. A 90 beats-per-minute loop plays, the
// intern plays its tambourine on the beat and the player taps the target circle; once the rhythm is
// steady, the mean phase of the kept taps is the latency, saved in the settings and subtracted from
// every tap in the levels. The scene goes straight on home when the device is calibrated and nobody
// asked for a calibration.
//
// Scene set-up: a DoubleSourceAudioManager and a CalibrationRhythmicPerformanceTracker on this
// object; the objects below given by the scene.

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/scenes/SceneBase.h"
#include "rhythm/judging/IRhythmVerifierListener.h"
#include "rhythm/judging/IRhythmicPerformanceTrackerListener.h"
#include "rhythm/music/IAudioManagerListener.h"

#include <memory>
#include <string>

namespace engine {
class Collider2D;
class GameObject;
struct Template;
} // namespace engine

namespace game {

class AnimatedButton;
class CalibrationCanvasManager;
class CalibrationRhythmicPerformanceTracker;
class DoubleSourceAudioManager;
class ISessionManager;
class InternAssistantManager;
class LogManager;
class MusicRhythmHandler;
class PersistenceManager;
class RhythmVerifier;
class VersionUpdateManager;

class CalibrationManager : public SceneBase,
                           public IRhythmVerifierListener,
                           public IAudioManagerListener,
                           public IRhythmicPerformanceTrackerListener {
public:
    static constexpr const char* TAG = "CalibrationManager";
    /// Taps judged while the rhythm is sought.
    static constexpr int PERF_MINIMUM_REQUIRED_TAPS = 10;
    /// Taps judged once it is found.
    static constexpr int PERF_REGULAR_REQUIRED_TAPS = 8;
    static constexpr int MUSIC_BPM = 90;
    /// An attempt fails after this many taps in all, or after the second number while the rhythm is
    /// still sought.
    static constexpr int MAX_TAPS = 40;
    static constexpr int MAX_TAPS_TO_FIND_RHYTHM = 20;
    static constexpr const char* MUSIC_TRACK = "Calibration-master";
    static constexpr float CIRCLE_SHOWN_SCALE = 0.8f;
    static constexpr float CIRCLE_SCALE_DURATION = 0.25f;
    static constexpr engine::Color TAP_WAVE_COLOR{0.35f, 0.59f, 0.68f, 1.0f};

    enum class State {
        WAIT_FOR_VERSION_CHECK,
        VERSION_CHECKED,
        READY_TO_START,
        SETUP_READY,
        SETUP_DONE,
        MUSIC_STARTED,
        FIND_RHYTHM,
        KEEP_RHYTHM,
        TAMBOURIN_STARTED,
        DONE,
    };

    // Set in the scene.
    engine::Handle<engine::GameObject> TargetCircleGameObject;
    engine::Handle<engine::GameObject> CanvasGameObject;
    engine::Handle<engine::GameObject> InternAssistantGameObject;
    engine::Handle<engine::GameObject> CalibrationRequiredDialogGameObject;
    engine::Handle<engine::GameObject> CalibrationRequiredDialogOkGameObject;

    CalibrationManager();
    ~CalibrationManager() override;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationRetrievedFocus() override;
    /// Home when the player asked for the calibration; otherwise the game quits.
    void OnBackPressed() override;

    void OnRhythmFound() override;
    void OnCorrectPerformanceDone() override {}
    void OnHighPerformanceDone() override;
    void OnRecordedTapHandled() override;
    void OnMeasureCompletelyTapped() override;
    void OnMusicTimeSecondElapsed() override {}
    void OnMusicFinished() override {}
    void OnMusicStarted() override;
    void OnValidOffBeatTap() override {}
    void OnBeat() override;

    /// The dialog telling that an update requires a calibration was acknowledged.
    void OnCalibrationRequiredDialogClicked();
    /// The intern leaves, then home.
    void OnContinueClicked();
    void OnRecalibrateClicked();
    void ShowInternAssistantPlayRhythm() { state = State::KEEP_RHYTHM; }
    void AddText(const std::string&) {}

    /// A version update asks for it, or the player did not.
    bool IsMandatoryCalibration() const {
        return calibrationRequestedByVersion || !calibrationRequestedByPlayer;
    }
    State GetState() const { return state; }
    bool IsCalibrationRequestedByPlayer() const { return calibrationRequestedByPlayer; }
    bool IsCalibrationRequestedByVersion() const { return calibrationRequestedByVersion; }
    bool IsFirstLaunch() const { return firstLaunch; }
    bool IsRhythmTapExpected() const { return isRhythmTapExpected; }
    int TotalTaps() const { return totalTaps; }
    float BeatDuration() const { return beatDuration; }
    DoubleSourceAudioManager* GetAudioManager() const;
    CalibrationRhythmicPerformanceTracker* GetTracker() const;
    CalibrationCanvasManager* GetCanvasManager() const;

private:
    void OnSettingsLoaded();
    engine::Routine PrepareAfterVersionCheck();
    engine::Routine SetUp();
    void OnDoorOpened();
    engine::Routine StartWhenSetUpDone();
    void StartCalibration();
    void StartMusic();
    engine::Routine StartBeatsAfterOneBeat();
    void HandleRhythmTap();
    /// The intern stops, the circle shrinks away and touches go back to the speech bubble.
    void StopCalibration();
    void FailAttempt(int tapsCount);
    /// A new try: the retry messages after a failed one, the try's opening line after a success.
    void Retry(bool afterSuccess = false);
    void RestartAttempt();
    void Leave();
    void ScaleCircle(float scale);

    State state = State::WAIT_FOR_VERSION_CHECK;
    float beatDuration = 60.0f / MUSIC_BPM;
    bool calibrationRequestedByPlayer = false;
    bool calibrationRequestedByVersion = false;
    bool firstLaunch = false;
    bool isRhythmTapExpected = false;
    bool leaving = false;
    int totalTaps = 0;
    const engine::Template* tapWaveResource = nullptr;
    engine::Handle<engine::Collider2D> circleCollider;
    std::unique_ptr<MusicRhythmHandler> rhythmHandler;
    engine::Handle<DoubleSourceAudioManager> audioManager;
    engine::Handle<CalibrationRhythmicPerformanceTracker> rhythmicPerformanceTracker;
    std::unique_ptr<RhythmVerifier> rhythmVerifier;
    engine::Handle<InternAssistantManager> internAssistantManager;
    engine::Handle<CalibrationCanvasManager> canvasManager;
    engine::Handle<AnimatedButton> dialogOkButton;
    PersistenceManager& persistenceManager;
    LogManager& logManager;
    ISessionManager* sessionManager = nullptr;
    VersionUpdateManager* versionUpdateManager = nullptr;
};

} // namespace game
