/*
 * Judges a run of taps one at a time: the tracker records the tap, its gap to the previous one
 * decides whether the run goes on, and once the run is long enough its latest taps are scored and
 * the result goes to the listener. Two counters carry the run between taps, one for its whole
 * length and one restarted when the rhythm is found. The handler and the tracker are used
 * unchecked and must be set; the listener may be null.
 */
#include "rhythm/judging/RhythmVerifier.h"

#include "frame/core/LogManager.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/judging/IRhythmVerifierListener.h"
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"

#include <fmt/format.h>

namespace game {

RhythmVerifier::RhythmVerifier(AbstractRhythmHandler* handler, BaseRhythmicPerformanceTracker* tracker,
                               IRhythmVerifierListener* verifierListener)
    : rhythmicPerformanceTracker(tracker), rhythmHandler(handler),
      rhythmPerformanceScoreHelper(RhythmicPerformanceScoreHelper::Instance()),
      logManager(LogManager::Instance()), listener(verifierListener) {}

void RhythmVerifier::HandleRecordedTap(int performanceRequiredTaps, bool usePrecision) {
    rhythmicPerformanceTracker->HandleTap();
    ++totalSuccessiveTaps;
    ++stateSuccessiveTaps;
    // The tracker records at once only while the EMP is unavailable; the copy then already ends
    // with the tap being handled.
    taps = rhythmicPerformanceTracker->RecordedTaps;
    if (taps.size() >= 2) {
        if (AreSuccessiveTapsGood(taps[taps.size() - 2], taps.back())) {
            if (taps.size() % NUMBER_OF_BEATS_IN_MEASURE == 0 && listener != nullptr)
                listener->OnMeasureCompletelyTapped();
            // With 4 required taps, scoring starts at the fifth tap of the run.
            if (totalSuccessiveTaps >= performanceRequiredTaps + 1)
                CheckRhythmicPerformanceIfConsistentRhythm(taps, performanceRequiredTaps, usePrecision);
        } else {
            logManager.LogInfo(TAG, "Taps need to be on the rhythm");
            // Only the counters restart: the recorded taps and foundRhythm stay, so a broken run
            // does not announce the rhythm again.
            ResetTapsCount();
        }
    }
    if (listener != nullptr)
        listener->OnRecordedTapHandled();
}

bool RhythmVerifier::AreSuccessiveTapsGood(float secondLast, float last) const {
    // Only a gap that is too long breaks the run: with a beat of 0.5 it must stay under 0.75. Taps
    // that come too fast pass here and are left to the score.
    return 1.5 * static_cast<double>(rhythmHandler->BeatDuration) > static_cast<double>(last - secondLast);
}

void RhythmVerifier::ResetTapsCount() {
    totalSuccessiveTaps = 0;
    stateSuccessiveTaps = 0;
}

std::vector<float> RhythmVerifier::Clone(const std::vector<float>& list) {
    return list;
}

void RhythmVerifier::CheckRhythmicPerformanceIfConsistentRhythm(const std::vector<float>& recorded,
                                                                int performanceRequiredTaps,
                                                                bool usePrecision) {
    const int count = static_cast<int>(recorded.size());
    int required = performanceRequiredTaps;
    judged = recorded;
    if (count > required) {
        // With 4 required and a maximum of 8, six taps are cut to the last 4 and nine to the last
        // 8. Either way required stays below count, which keeps the erase range valid.
        if (count >= PERF_MAX_REQUIRED_TAPS + 1)
            required = PERF_MAX_REQUIRED_TAPS;
        judged.erase(judged.begin(), judged.end() - required);
    }
    CheckRhythmicPerformance(judged, required, usePrecision);
}

void RhythmVerifier::CheckRhythmicPerformance(const std::vector<float>& kept, int requiredTaps,
                                              bool usePrecision) {
    const float beat = rhythmHandler->BeatDuration;
    int score;
    if (usePrecision) {
        std::vector<float> corrected;
        corrected.reserve(kept.size());
        for (float tap : kept)
            corrected.push_back(tap - rhythmicPerformanceTracker->TouchLatency);
        score = rhythmPerformanceScoreHelper.GetAndLogPrecisePeriodPerformanceScore(corrected, requiredTaps,
                                                                                    beat, true, false);
    } else {
        score = rhythmPerformanceScoreHelper.GetSimplePeriodPerformanceScore(kept, requiredTaps, beat);
    }
    if (score >= 95) {
        if (!foundRhythm) {
            // Restarted so that the check below counts taps made since the rhythm was found; the
            // tap that finds it cannot also raise OnHighPerformanceDone.
            stateSuccessiveTaps = 0;
            foundRhythm = true;
            if (listener != nullptr)
                listener->OnRhythmFound();
            logManager.LogInfo(TAG,
                               fmt::format("Rhythm found after {} successive taps !", totalSuccessiveTaps));
        }
        if (stateSuccessiveTaps >= PERF_MAX_REQUIRED_TAPS && listener != nullptr)
            listener->OnHighPerformanceDone();
    } else if (score >= 71) {
        if (listener != nullptr)
            listener->OnCorrectPerformanceDone();
    }
}

} // namespace game
