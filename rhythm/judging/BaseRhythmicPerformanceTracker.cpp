/*
 * Collects tap times in rhythm time and turns them into scores for a period or a short measure. A
 * tap is recorded at once, or, when isEmpAvailable is set, held briefly so that
 * InvalidateLastBeatTap can still cancel it. RecordTap feeds two separate lists, one for each kind
 * of score, and scoring empties its own list except for taps made after the requested end. Pauses
 * split the period's taps into parts that are scored apart. Configure has to come first, since it
 * supplies the beat, the latency and the clock.
 */
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"

#include "engine/core/Engine.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LogManager.h"
#include "frame/core/MathsUtils.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/judging/RhythmTapHelper.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

BaseRhythmicPerformanceTracker::BaseRhythmicPerformanceTracker()
    : logManager(LogManager::Instance()), rhythmTapHelper(RhythmTapHelper::Instance()),
      rhythmPerformanceScoreHelper(RhythmicPerformanceScoreHelper::Instance()) {}

// Starts both tap lists and the pauses afresh. A null handler is tolerated: taps are then ignored
// with a warning and pauses are not noted.
void BaseRhythmicPerformanceTracker::Configure(float beatDuration, float latency, bool empAvailable,
                                               AbstractRhythmHandler* handler,
                                               IRhythmicPerformanceTrackerListener* trackerListener) {
    RecordedTaps.clear();
    PauseTimes.clear();
    intermediateRecordedTaps.clear();
    BeatDuration = beatDuration;
    TouchLatency = latency;
    isEmpAvailable = empAvailable;
    rhythmHandler = handler;
    listener = trackerListener;
}

void BaseRhythmicPerformanceTracker::Configure(float beatDuration, bool empAvailable,
                                               AbstractRhythmHandler* handler,
                                               IRhythmicPerformanceTrackerListener* trackerListener) {
    Configure(beatDuration, 0.0f, empAvailable, handler, trackerListener);
}

void BaseRhythmicPerformanceTracker::HandleTap() {
    HandleTapAt(BeatTapsRecorder::TapInstantThisFrame());
}

void BaseRhythmicPerformanceTracker::HandleTapAt(double instant) {
    if (rhythmHandler == nullptr) {
        logManager.LogWarning(TAG, "A tap arrived before the tracker was configured; it is ignored");
        return;
    }
    // The touch's own instant, not the frame that noticed it: the same player scores the same at
    // any frame rate.
    const float tapTime = rhythmHandler->GetRhythmElapsedTimeAt(instant);
    if (isEmpAvailable) {
        // The hold counts from the touch, not from the frame that noticed it.
        const engine::Engine& engine = engine::Engine::Current();
        // Subtracted as doubles and narrowed afterwards, so a small difference between two large
        // clock values keeps its precision. With a beat of 0.5 s and a touch noticed 0.02 s late,
        // the hold lasts 0.05 - 0.02 = 0.03 s more; a touch noticed over 0.05 s late waits 0.
        const auto already = static_cast<float>(engine.GameTime() - engine.GameTimeAt(instant));
        HandleTap(tapTime, std::max(0.0f, BeatDuration / 10.0f - already));
    } else
        HandleTapWithNoDelay(tapTime);
}

void BaseRhythmicPerformanceTracker::HandleTapWithNoDelay(float tapTime) {
    RecordTap(tapTime);
}

void BaseRhythmicPerformanceTracker::HandleTap(float tapTime, float validationDelay) {
    waitingBeatTapTime = tapTime;
    // Holds are appended as taps arrive, so the last entry is the newest one, which
    // InvalidateLastBeatTap and RecordHeldTap depend on.
    const uint64_t id = ++lastHoldId;
    heldTaps.push_back({id, tapTime, false});
    // Counted from now, the frame that noticed the tap, and not from the end of the delay, so the
    // two waits overlap instead of adding up.
    const uint64_t targetReachedBy =
        engine::Engine::Current().PhysicsStepCount() + BeatTapsRecorder::PHYSICS_STEPS_TO_TAP_TARGET;
    StartRoutine(RecordHeldTap(id, validationDelay, targetReachedBy));
}

engine::Routine BaseRhythmicPerformanceTracker::RecordHeldTap(uint64_t id, float validationDelay,
                                                              uint64_t targetReachedByStep) {
    co_await engine::WaitForSeconds{validationDelay};
    // A worker hears of the tap physics steps after the frame that noticed it, which a tenth of a
    // fast beat may not cover: the hold lasts until its cancel can have come.
    while (engine::Engine::Current().PhysicsStepCount() < targetReachedByStep)
        co_await engine::NextPhysicsStep{};
    // Looked up by id because other holds may have been added or removed during the waits, which
    // would make an iterator or index stale.
    auto it =
        std::find_if(heldTaps.begin(), heldTaps.end(), [id](const HeldTap& held) { return held.id == id; });
    if (it == heldTaps.end())
        co_return;
    // The copy and the newest test come before the erase, which invalidates the iterator.
    const HeldTap held = *it;
    const bool newest = std::next(it) == heldTaps.end();
    heldTaps.erase(it);
    // waitingBeatTapTime belongs to the newest hold. If taps at 1.0 and 1.04 are both held, the
    // end of the first records 1.0 and leaves 1.04 waiting.
    if (newest)
        waitingBeatTapTime = 0.0f;
    // An earlier hold overtaken by a newer tap still records its own time, once.
    if (!held.cancelled)
        RecordTap(held.time);
}

// Marks the newest hold without removing it; its routine still runs, erases it and records
// nothing. Earlier holds and taps already recorded are untouched.
void BaseRhythmicPerformanceTracker::InvalidateLastBeatTap() {
    waitingBeatTapTime = 0.0f;
    if (!heldTaps.empty())
        heldTaps.back().cancelled = true;
}

void BaseRhythmicPerformanceTracker::RecordTap(float tapTime) {
    // 0 stands for "no tap".
    if (tapTime == 0.0f)
        return;
    // Kept for IsGoodOffBeatTap, which judges a new tap against the last recorded one.
    LastBeatTapTime = tapTime;
    RecordedTaps.push_back(tapTime);
    intermediateRecordedTaps.push_back(tapTime);
}

bool BaseRhythmicPerformanceTracker::IsGoodOffBeatTap(float tapTime) const {
    return rhythmTapHelper.IsGoodOffBeatTap(LastBeatTapTime, tapTime, BeatDuration, TouchLatency);
}

bool BaseRhythmicPerformanceTracker::IsGoodBeatTap(float tapTime) const {
    return rhythmTapHelper.IsGoodBeatTap(tapTime, BeatDuration, TouchLatency);
}

bool BaseRhythmicPerformanceTracker::IsGoodBeatTapNow() const {
    return IsGoodBeatTap(GetReferenceElapsedTime());
}

void BaseRhythmicPerformanceTracker::OnPause() {
    if (rhythmHandler == nullptr)
        return;
    // Stored on the same rhythm clock as the taps, so the two can be compared directly.
    PauseTimes.push_back(rhythmHandler->GetRhythmElapsedTime());
}

float BaseRhythmicPerformanceTracker::GetReferenceElapsedTime() const {
    return rhythmHandler != nullptr ? rhythmHandler->GetRhythmElapsedTime() : 0.0f;
}

// The result refers to a member buffer that the next call overwrites. There is one part more than
// there were splits, and a part can be empty, for instance when the first tap is the one dropped.
const std::vector<std::vector<float>>&
BaseRhythmicPerformanceTracker::GetContinuousTapsParts(const std::vector<float>& taps) {
    size_t count = 0;
    auto addPart = [&](size_t from, size_t to) {
        if (parts.size() <= count)
            parts.emplace_back();
        parts[count].assign(taps.begin() + static_cast<std::ptrdiff_t>(from),
                            taps.begin() + static_cast<std::ptrdiff_t>(to));
        ++count;
    };
    // The taps still to split are taps[start..], as if splitting a copy without making one.
    size_t start = 0;
    if (!BuildConfig::IsVeltraneVersion()) {
        for (float pause : PauseTimes) {
            // Say the beat is 0.5 s, the pause is at 3.2 and the next beat is 3.5, so the window
            // ends at 4.0. Taps 2.5, 3.0, 3.6 and 4.1 become {2.5, 3.0} and {4.1}: 3.6 is the
            // first tap inside the window and is dropped. A pause with no tap in its window splits
            // nothing.
            const float windowEnd = rhythmTapHelper.FindNextBeat(pause, BeatDuration) + BeatDuration;
            size_t i = start;
            while (i < taps.size() && !(pause < taps[i] && taps[i] < windowEnd))
                ++i;
            if (i == taps.size())
                continue;
            addPart(start, i);
            start = i + 1; // the tap that splits the list is dropped
        }
    }
    addPart(start, taps.size());
    // Cuts off parts left from an earlier call that needed more of them.
    parts.resize(count);
    if (!PauseTimes.empty())
        logManager.LogInfo(
            TAG, fmt::format("{} pauses were done during evaluation period, so initial list was split "
                             "into {} parts.",
                             PauseTimes.size(), parts.size()));
    return parts;
}

namespace {
// Moves the taps made after `end` out of `taps` into `later`, both in their order.
void SetAsideLaterTaps(std::vector<float>& taps, float end, std::vector<float>& later) {
    // Compacts in place: the write position cannot pass the one being read. With an end of 8.0,
    // taps 7.5, 8.0 and 8.2 leave 7.5 and 8.0 here and put 8.2 in `later`; a tap exactly at the
    // end stays.
    later.clear();
    auto kept = taps.begin();
    for (float tap : taps) {
        if (tap > end)
            later.push_back(tap);
        else
            *kept++ = tap;
    }
    taps.erase(kept, taps.end());
}
} // namespace

// Tells whether a live hold could still record a tap belonging to the period. A score taken
// meanwhile would miss it, and the tap would land in the list for the next one. The bound includes
// `time`, as the period's own cut does.
bool BaseRhythmicPerformanceTracker::HoldsTapMadeBy(float time) const {
    return std::any_of(heldTaps.begin(), heldTaps.end(),
                       [time](const HeldTap& held) { return !held.cancelled && held.time <= time; });
}

int BaseRhythmicPerformanceTracker::GetPeriodRhythmicPerformanceScore(int beatsPerStep, float periodEnd) {
    SetAsideLaterTaps(RecordedTaps, periodEnd, laterTaps);
    const std::vector<std::vector<float>>& tapParts = GetContinuousTapsParts(RecordedTaps);
    const int tapCount = static_cast<int>(RecordedTaps.size());
    // Judged on the whole period, dropped taps included, and passed to every part, so a short part
    // is not ruled out for its own length.
    const bool eligible = rhythmPerformanceScoreHelper.IsTapsCountEligible(tapCount, beatsPerStep);
    // The taps left once the splitting ones are dropped.
    const int kept = tapCount - static_cast<int>(tapParts.size()) + 1;
    // Parts weigh by their share of the kept taps. Nine taps in two parts leave 9 - 2 + 1 = 8;
    // parts of 6 and 2 scoring 80 and 60 give 60 + 15 = 75. With no taps the single part is empty
    // and skipped, so the division by zero is not reached.
    float sum = 0.0f;
    for (const std::vector<float>& part : tapParts) {
        if (part.empty())
            continue;
        // Latency comes off here, on a scratch copy; the stored taps and the pause windows stay in
        // uncorrected time.
        correctedTaps.clear();
        for (float tap : part)
            correctedTaps.push_back(tap - TouchLatency);
        const int partScore = rhythmPerformanceScoreHelper.GetAndLogPrecisePeriodPerformanceScore(
            correctedTaps, static_cast<int>(part.size()), BeatDuration, eligible, true);
        sum += (static_cast<float>(part.size()) / static_cast<float>(kept)) * static_cast<float>(partScore);
    }
    int score = MathsUtils::RoundToEven(sum);
    if (DebugUtils::IsDebugEnabled())
        score = 100;
    logManager.LogInfo(TAG, fmt::format("==> Period rhythm performance score : {}", score));
    // Follows the split, which needs the pauses. The set-aside taps then open the next period's
    // list.
    ClearPauseTimes();
    RecordedTaps.assign(laterTaps.begin(), laterTaps.end());
    return score;
}

void BaseRhythmicPerformanceTracker::ClearPauseTimes() {
    if (PauseTimes.empty())
        return;
    // Read before the clear. This pause survives if its window may reach into the next period:
    // with 0.5 s beats and a next beat of 3.5 for both the pause and now, 3.5 < 4.0 keeps it; once
    // the next beat from now is 4.0, it is dropped.
    const float lastPause = PauseTimes.back();
    PauseTimes.clear();
    const float nextBeatNow = rhythmTapHelper.FindNextBeat(GetReferenceElapsedTime(), BeatDuration);
    if (nextBeatNow < rhythmTapHelper.FindNextBeat(lastPause, BeatDuration) + BeatDuration)
        PauseTimes.push_back(lastPause);
}

int BaseRhythmicPerformanceTracker::GetShortRhythmicPerformanceScore(int numberOfBeatsToCheck,
                                                                     float measureEnd) {
    if (DebugUtils::IsDebugEnabled())
        return 100;
    SetAsideLaterTaps(intermediateRecordedTaps, measureEnd, laterTaps);
    correctedTaps.clear();
    for (float tap : intermediateRecordedTaps)
        correctedTaps.push_back(tap - TouchLatency);
    // Scores against the given number of beats instead of the number of taps, without an
    // eligibility check and without splitting at pauses.
    const int score = rhythmPerformanceScoreHelper.GetAndLogPrecisePeriodPerformanceScore(
        correctedTaps, numberOfBeatsToCheck, BeatDuration, true, false);
    logManager.LogVerbose(TAG, fmt::format("----Intermediate performance score : {} / taps : {}", score,
                                           intermediateRecordedTaps.size()));
    intermediateRecordedTaps.assign(laterTaps.begin(), laterTaps.end());
    return score;
}

} // namespace game
