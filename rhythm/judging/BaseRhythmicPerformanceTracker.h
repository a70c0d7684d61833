#pragma once
// Stamps each tap with the rhythm clock, keeps the taps of the current step and of the current
// measure and the pauses made during the step, and turns them into the step score and the measure
// score. When the workers' EMP can fire, a tap is held a tenth of a beat first, so that a good
// off-beat tap on a worker can cancel it. Times are seconds on the rhythm clock, single precision,
// stored without the latency correction, which is applied when the taps are scored.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace game {

class AbstractRhythmHandler;
class IRhythmicPerformanceTrackerListener;
class LogManager;
class RhythmTapHelper;
class RhythmicPerformanceScoreHelper;

class BaseRhythmicPerformanceTracker : public engine::Component {
public:
    static constexpr const char* TAG = "BaseRhythmicPerformanceTracker";

    BaseRhythmicPerformanceTracker();

    /// Rhythm-clock time of the last recorded beat tap.
    float LastBeatTapTime = 0.0f;
    /// Seconds of one beat.
    float BeatDuration = 0.0f;
    /// The taps recorded since the last step score, uncorrected.
    std::vector<float> RecordedTaps;
    /// The pauses made since the last step score (one may be carried over into the next step).
    std::vector<float> PauseTimes;
    /// The calibrated touch latency in seconds, subtracted from every tap before it is scored.
    float TouchLatency = 0.0f;

    /// Empties the lists and stores the values. The rhythm handler and the listener (none is
    /// allowed) are not owned and must outlive the tracker's use.
    virtual void Configure(float beatDuration, float latency, bool isEmpAvailable,
                           AbstractRhythmHandler* rhythmHandler,
                           IRhythmicPerformanceTrackerListener* listener);
    /// The calibration's form: latency 0 (the calibration measures it).
    void Configure(float beatDuration, bool isEmpAvailable, AbstractRhythmHandler* rhythmHandler,
                   IRhythmicPerformanceTrackerListener* listener);
    /// Records the tap at once.
    virtual void HandleTapWithNoDelay(float tapTime);
    /// Holds the tap `validationDelay` seconds of game time, and at least until the physics step on
    /// which the tap reaches its tap target, then records it unless it was cancelled.
    virtual void HandleTap(float tapTime, float validationDelay);

    /// This frame's tap, stamped with the rhythm clock's reading at the instant of its touch (or
    /// key): held a tenth of a beat when the EMP is available, else recorded.
    void HandleTap();
    /// The same for a tap made at `instant` (Engine::InstantNow's time line).
    void HandleTapAt(double instant);
    /// Cancels the newest held tap.
    void InvalidateLastBeatTap();
    /// The tap lies between a quarter and three quarters of a beat from the last beat tap's beat.
    bool IsGoodOffBeatTap(float tapTime) const;
    /// The tap, latency removed, lies strictly within a quarter beat of its closest beat.
    bool IsGoodBeatTap(float tapTime) const;
    /// The same for a tap at the rhythm clock's reading now.
    bool IsGoodBeatTapNow() const;
    /// Remembers the rhythm clock now as a pause (nothing before Configure).
    void OnPause();
    /// The step score, 0 to 100: the taps split at the pauses (outside the research edition), each
    /// part scored and weighted by its size; then the pauses are carried over and the step's taps
    /// cleared. Each part is reported to the session. Taps made after `periodEnd` (rhythm-clock
    /// time) belong to the next step even when the frame that ends this one noticed them, so that
    /// a step holds the same taps at any frame rate; they stay recorded.
    int GetPeriodRhythmicPerformanceScore(int beatsPerStep,
                                          float periodEnd = std::numeric_limits<float>::infinity());
    /// The measure score, 0 to 100, of the taps since the last measure score, which it clears;
    /// taps made after `measureEnd` stay for the next measure.
    int GetShortRhythmicPerformanceScore(int numberOfBeatsToCheck,
                                         float measureEnd = std::numeric_limits<float>::infinity());
    /// A tap made at or before `time` is still held, neither recorded nor cancelled yet.
    bool HoldsTapMadeBy(float time) const;
    /// The rhythm clock (0 before Configure).
    float GetReferenceElapsedTime() const;

    /// The continuous parts of a list of taps: outside the research edition, the first tap after
    /// each pause and before the beat after the pause's next beat is dropped and splits the list.
    /// The last part may be empty. Valid until the next call.
    const std::vector<std::vector<float>>& GetContinuousTapsParts(const std::vector<float>& taps);

    /// The taps since the last measure score, uncorrected.
    const std::vector<float>& IntermediateRecordedTaps() const { return intermediateRecordedTaps; }
    /// The newest held tap, 0 when none is held or it was cancelled.
    float WaitingBeatTapTime() const { return waitingBeatTapTime; }
    bool IsEmpAvailable() const { return isEmpAvailable; }

protected:
    void RecordTap(float tapTime);
    /// Empties the pauses, keeping the last one when the next beat after now is still the next
    /// beat after it.
    void ClearPauseTimes();

    std::vector<float> intermediateRecordedTaps;
    /// Taps made after the end of the step or measure being scored, put back once it is.
    std::vector<float> laterTaps;
    float waitingBeatTapTime = 0.0f;
    bool isEmpAvailable = false;
    AbstractRhythmHandler* rhythmHandler = nullptr;
    IRhythmicPerformanceTrackerListener* listener = nullptr;
    LogManager& logManager;
    RhythmTapHelper& rhythmTapHelper;
    RhythmicPerformanceScoreHelper& rhythmPerformanceScoreHelper;

private:
    struct HeldTap {
        uint64_t id;
        float time;
        bool cancelled;
    };

    engine::Routine RecordHeldTap(uint64_t id, float validationDelay, uint64_t targetReachedByStep);

    // Holds still waiting: each records its own tap once; a cancel marks the newest.
    std::vector<HeldTap> heldTaps;
    uint64_t lastHoldId = 0;
    // Reused by the step and measure scores, so that scoring allocates nothing once warmed up.
    std::vector<std::vector<float>> parts;
    std::vector<float> correctedTaps;
};

} // namespace game
