#pragma once
// The bookkeeping both session implementations share: the scored periods of the current level, its
// start time on the game clock with pauses removed, whether its end was handled, and its lost
// construction points. The game clock is the engine's scaled time.

#include "frame/services/ISessionManager.h"
#include "rhythm/judging/IPerformancePeriodListener.h"
#include "services/DetailedRhythmicPerformance.h"
#include "services/research/LevelSummary.h"
#include "services/research/SessionLogKey.h"
#include "services/research/TapsSummary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class LogManager;

class SessionManager : public ISessionManager, public IPerformancePeriodListener {
public:
    static constexpr const char* TAG = "SessionManager";
    /// The average answered with no eligible period while the debug switch is on.
    static constexpr int DEBUG_PERFORMANCE_AVERAGE = 56;

    SessionManager();

    void CreateSession(bool loggingEnabled) override;
    void QuitSession() override;
    void StartSession(AudioDeviceType audioDeviceType, int volume, float calculatedLatency) override;
    void LaunchCalibration(bool mandatoryCalibration) override;
    void CalibrationLostFocus() override;
    void CompleteCalibration(bool mandatoryCalibration, int tapsCount, bool success, float latency) override;
    void LaunchNarrativeTutorial(const std::string& tutorialName, bool mandatory) override;
    void CompleteNarrativeTutorial(const std::string& tutorialName, bool mandatory,
                                   int enemiesCount) override;
    /// Resets the level bookkeeping.
    void LaunchLevel(const LevelData& levelData, float bpm, float levelDuration) override;
    void StartLevel() override;
    void CompleteConstruction(float time) override;
    /// Remembers the game clock.
    void PauseLevel() override;
    /// Moves the level's start forward by the game time spent paused.
    void ResumeLevel() override;
    void CompleteLevel(const LevelData& levelData, bool isSuccessful, LevelRewardType highestWonReward,
                       int lastFloorBuiltNumber) override;
    void QuitLevel(int lastFloorBuiltNumber) override;
    void OnEnemyControlledSuccessfully(const std::string& enemyName, const std::string& enemyVersion,
                                       float enemyLifetime) override;
    void OnEnemyControlLost(const std::string& enemyName, const std::string& enemyVersion,
                            float enemyLifetime) override;
    void FirstGameLoopCompleted(float duration) override;
    /// Empties the three period lists.
    virtual void ResetLevelData();

    void KeepLostConstructionPointsStats(int constructionPointsLost) final;
    /// Stores the period (taps in milliseconds).
    void CompletePeriod(const std::vector<float>& taps, bool tapsEligible, float vectorLength,
                        float vectorAngle, int performanceScore) final;
    /// Rounded to the nearest, halves to even; 0 with no eligible period (56 in debug).
    int GetPerformanceAverage() final;

    // The research log's operations, kept here as placeholders: the shared base keeps no log, so
    // they do nothing and answer nothing. They are not virtual; the research session declares its own.
    void LogTrialEvent(SessionLogKey eventKey);
    void LogTrialPerformance(int lastFloorBuiltNumber);
    std::optional<TapsSummary> GetTapsSummary() const;
    std::optional<LevelSummary> GetSummary(int lastFloorBuiltNumber) const;
    std::optional<std::string> GetCurrentTrialId() const;
    std::optional<std::string> GetCurrentTrialType() const;
    std::optional<std::string> GetLevelId(int loopNumber, int levelNumber) const;
    std::optional<std::string> GenerateSessionId() const;

    const std::vector<std::vector<float>>& PeriodTaps() const { return periodTaps; }
    const std::vector<bool>& TapsEligibility() const { return tapsEligibility; }
    const std::vector<DetailedRhythmicPerformance>& PeriodRhythmicPerformances() const {
        return periodRhythmicPerformances;
    }
    float CurrentLevelStartTime() const { return currentLevelStartTime; }
    float CurrentLevelPauseTime() const { return currentLevelPauseTime; }
    bool IsLevelEnded() const { return isLevelEnded; }
    int CurrentLevelLostConstructionPoints() const { return currentLevelLostConstructionPoints; }

protected:
    /// The level end both CompleteLevel and QuitLevel run: the duration is saved once per level.
    void HandleLevelEnd();

    std::vector<std::vector<float>> periodTaps;
    std::vector<bool> tapsEligibility;
    std::vector<DetailedRhythmicPerformance> periodRhythmicPerformances;
    float currentLevelStartTime = 0.0f;
    float currentLevelPauseTime = 0.0f;
    bool isLevelEnded = false;
    int currentLevelLostConstructionPoints = 0;
    LogManager& logManager;
};

} // namespace game
