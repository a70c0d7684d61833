/*
 * Keeps the running state of one level and turns it into two results: the time played, saved when
 * the level ends, and the average score of its eligible periods. LaunchLevel must come first,
 * since it sets the start time and clears what the previous level left. CompletePeriod then adds
 * one entry to each of the three lists, and completing or quitting the level both end in
 * HandleLevelEnd. The lists outlive that end, so the average can still be read afterwards.
 */
#include "services/SessionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/LogManager.h"
#include "frame/services/SessionManagerProvider.h"

#include <cmath>

namespace game {

SessionManager::SessionManager() : logManager(LogManager::Instance()) {}

// Empty defaults for reports that need no bookkeeping here; a subclass overrides those it wants to
// pass on.
void SessionManager::CreateSession(bool) {}
void SessionManager::QuitSession() {}
void SessionManager::StartSession(AudioDeviceType, int, float) {}
void SessionManager::LaunchCalibration(bool) {}
void SessionManager::CalibrationLostFocus() {}
void SessionManager::CompleteCalibration(bool, int, bool, float) {}
void SessionManager::LaunchNarrativeTutorial(const std::string&, bool) {}
void SessionManager::CompleteNarrativeTutorial(const std::string&, bool, int) {}

void SessionManager::LaunchLevel(const LevelData&, float, float) {
    periodTaps.clear();
    periodRhythmicPerformances.clear();
    tapsEligibility.clear();
    currentLevelStartTime = engine::Time::time();
    // Reopens the guard in HandleLevelEnd; without this the new level's duration would not be
    // saved.
    isLevelEnded = false;
    currentLevelLostConstructionPoints = 0;
}

void SessionManager::StartLevel() {}
void SessionManager::CompleteConstruction(float) {}

void SessionManager::PauseLevel() {
    currentLevelPauseTime = engine::Time::time();
}

void SessionManager::ResumeLevel() {
    // Needs a PauseLevel before it. Started at 10, paused at 25 and resumed at 40, the level now
    // starts at 25, so an end at 50 gives 25 seconds played.
    currentLevelStartTime += engine::Time::time() - currentLevelPauseTime;
    currentLevelPauseTime = 0.0f;
}

void SessionManager::CompleteLevel(const LevelData&, bool, LevelRewardType, int) {
    HandleLevelEnd();
}

void SessionManager::QuitLevel(int) {
    HandleLevelEnd();
}

void SessionManager::HandleLevelEnd() {
    if (isLevelEnded)
        return;
    // Set before the save, so a failed save is logged once and not tried again for this level.
    isLevelEnded = true;
    const float duration = engine::Time::time() - currentLevelStartTime;
    if (!SessionManagerProvider::Instance().SaveInGameDuration(duration))
        logManager.LogWarning(TAG, "No progression model to keep the level's in-game duration");
}

void SessionManager::OnEnemyControlledSuccessfully(const std::string&, const std::string&, float) {}
void SessionManager::OnEnemyControlLost(const std::string&, const std::string&, float) {}
void SessionManager::FirstGameLoopCompleted(float) {}

void SessionManager::ResetLevelData() {
    periodTaps.clear();
    tapsEligibility.clear();
    periodRhythmicPerformances.clear();
}

void SessionManager::KeepLostConstructionPointsStats(int constructionPointsLost) {
    currentLevelLostConstructionPoints += constructionPointsLost;
}

void SessionManager::CompletePeriod(const std::vector<float>& taps, bool tapsEligible, float vectorLength,
                                    float vectorAngle, int performanceScore) {
    // An entry is added even when there are no taps, which keeps the three lists aligned by index.
    std::vector<float>& milliseconds = periodTaps.emplace_back();
    milliseconds.reserve(taps.size());
    for (float tap : taps)
        milliseconds.push_back(tap * 1000.0f);
    tapsEligibility.push_back(tapsEligible);
    periodRhythmicPerformances.push_back(
        DetailedRhythmicPerformance{performanceScore, vectorLength, vectorAngle});
}

int SessionManager::GetPerformanceAverage() {
    int sum = 0;
    int count = 0;
    // Scores 80, 40 and 75 with the second ineligible give 155 / 2 = 77.5, which rounds to 78.
    for (size_t i = 0; i < periodRhythmicPerformances.size() && i < tapsEligibility.size(); ++i) {
        if (!tapsEligibility[i])
            continue;
        sum += periodRhythmicPerformances[i].PerformanceScore;
        ++count;
    }
    // Also avoids dividing by zero.
    if (count == 0)
        return DebugUtils::IsDebugEnabled() ? DEBUG_PERFORMANCE_AVERAGE : 0;
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<float>(sum) / static_cast<float>(count)));
}

void SessionManager::LogTrialEvent(SessionLogKey) {}
void SessionManager::LogTrialPerformance(int) {}

std::optional<TapsSummary> SessionManager::GetTapsSummary() const {
    return std::nullopt;
}

std::optional<LevelSummary> SessionManager::GetSummary(int) const {
    return std::nullopt;
}

std::optional<std::string> SessionManager::GetCurrentTrialId() const {
    return std::nullopt;
}

std::optional<std::string> SessionManager::GetCurrentTrialType() const {
    return std::nullopt;
}

std::optional<std::string> SessionManager::GetLevelId(int, int) const {
    return std::nullopt;
}

std::optional<std::string> SessionManager::GenerateSessionId() const {
    return std::nullopt;
}

} // namespace game
