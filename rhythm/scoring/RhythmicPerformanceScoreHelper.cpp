/*
 * Turns tap times into scores from 0 to 100 and can report the precise one to the session. Both
 * scores start from the mean vector of the taps: the precise path shifts its length by an angle
 * band, while the simple path scales it by how far the tap count is off. The session is found
 * through a lookup shared by the whole process and then cached in the helper.
 */
#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"

#include "engine/core/Engine.h"
#include "frame/core/MathsUtils.h"
#include "rhythm/judging/IPerformancePeriodListener.h"

#include <cmath>
#include <cstdlib>

namespace game {

RhythmicPerformanceScoreHelper& RhythmicPerformanceScoreHelper::Instance() {
    return engine::Engine::Current().Local<RhythmicPerformanceScoreHelper>();
}

RhythmicPerformanceScoreHelper::SessionManagerLookup& RhythmicPerformanceScoreHelper::Lookup() {
    // A function-local static is built on first use, so the lookup can be installed at any point
    // of start-up.
    static SessionManagerLookup lookup;
    return lookup;
}

void RhythmicPerformanceScoreHelper::SetSessionManagerLookup(SessionManagerLookup lookup) {
    Lookup() = std::move(lookup);
}

IPerformancePeriodListener* RhythmicPerformanceScoreHelper::SessionManager() {
    // Only a non-null session is cached; a null answer makes the next report ask again.
    if (sessionManager == nullptr && Lookup())
        sessionManager = Lookup()();
    return sessionManager;
}

int RhythmicPerformanceScoreHelper::GetAndLogPrecisePeriodPerformanceScore(const std::vector<float>& taps,
                                                                           int /*beatsPerStep*/,
                                                                           float beatDuration,
                                                                           bool tapsCountEligible,
                                                                           bool logPerformance) {
    if (taps.empty())
        return 0;
    const engine::Vec2 mean = MathsUtils::MeanResultantVector(taps, beatDuration);
    const float length = MathsUtils::VectorLength(mean);
    const float angle = MathsUtils::VectorAngle(mean);
    // An ineligible count scores 0, yet the report below still carries the measured length and
    // angle.
    const int score = tapsCountEligible ? GetCombinedPerformanceScore(length, std::fabs(angle)) : 0;
    if (logPerformance) {
        if (IPerformancePeriodListener* session = SessionManager())
            session->CompletePeriod(taps, tapsCountEligible, length, angle, score);
    }
    return score;
}

int RhythmicPerformanceScoreHelper::GetCombinedPerformanceScore(float vectorLength,
                                                                float absoluteVectorAngle) const {
    // The cast drops the fraction: length 0.876 gives 87, and at 70 degrees the score is 87 - 7 =
    // 80. The bands are tested from the widest angle down with strict comparisons, so exactly 60
    // degrees still earns the +3.
    const int v = static_cast<int>(vectorLength * 100.0f);
    int score;
    if (absoluteVectorAngle > 110.0f)
        score = v - 47;
    else if (absoluteVectorAngle > 100.0f)
        score = v - 37;
    else if (absoluteVectorAngle > 90.0f)
        score = v - 27;
    else if (absoluteVectorAngle > 80.0f)
        score = v - 17;
    else if (absoluteVectorAngle > 60.0f)
        score = v - 7;
    else
        score = v + 3;
    // The shift can leave the range: length 1 on the beat gives 103, cut to 100, and 0.25 at 120
    // degrees gives -22, raised to 0.
    return GetRoundScore(score);
}

int RhythmicPerformanceScoreHelper::GetSimplePeriodPerformanceScore(const std::vector<float>& taps,
                                                                    int beatsPerStep,
                                                                    float beatDuration) const {
    const float length = MathsUtils::VectorLength(MathsUtils::MeanResultantVector(taps, beatDuration));
    const float diff = static_cast<float>(GetTapsCountDiff(static_cast<int>(taps.size()), beatsPerStep));
    const float threshold = GetTapsCountThreshold(beatsPerStep);
    // No expected tap leaves no threshold to divide by.
    if (threshold < diff || !(threshold > 0.0f))
        return 0;
    // With 8 taps expected the threshold is 2, so 7 taps halve the score: length 0.5 gives 25. A
    // difference equal to the threshold gives 0.
    return static_cast<int>(length * ((threshold - diff) / threshold) * 100.0f);
}

bool RhythmicPerformanceScoreHelper::IsTapsCountEligible(int numberOfTaps, int expectedTapsPerStep) const {
    // The limit itself is accepted: 8 expected taps allow 6 to 10, while 3 give a threshold of
    // 0.75 and so need exactly 3.
    return GetTapsCountThreshold(expectedTapsPerStep) >=
           static_cast<float>(GetTapsCountDiff(numberOfTaps, expectedTapsPerStep));
}

int RhythmicPerformanceScoreHelper::GetTapsCountDiff(int numberOfTaps, int expectedTapsPerStep) const {
    return std::abs(numberOfTaps - expectedTapsPerStep);
}

float RhythmicPerformanceScoreHelper::GetTapsCountThreshold(int expectedTapsPerStep) const {
    return static_cast<float>(expectedTapsPerStep * TAP_COUNT_THRESHOLD_PERCENT) / 100.0f;
}

int RhythmicPerformanceScoreHelper::GetRoundScore(int score) const {
    return score < 0 ? 0 : (score > 100 ? 100 : score);
}

} // namespace game
