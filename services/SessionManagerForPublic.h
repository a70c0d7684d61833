#pragma once
// The session of every edition but the research one: reports become analytics events.

#include "services/SessionManager.h"

#include <string>

namespace game {

class AnalyticsManager;

class SessionManagerForPublic : public SessionManager {
public:
    static constexpr const char* TAG = "SessionManagerForPublic";

    static SessionManagerForPublic& Instance();
    SessionManagerForPublic();

    void CreateSession(bool loggingEnabled) override;
    void QuitSession() override;
    void LaunchCalibration(bool mandatoryCalibration) override;
    void CalibrationLostFocus() override;
    void CompleteCalibration(bool mandatoryCalibration, int tapsCount, bool success, float latency) override;
    void LaunchNarrativeTutorial(const std::string& tutorialName, bool mandatory) override;
    void CompleteNarrativeTutorial(const std::string& tutorialName, bool mandatory,
                                   int enemiesCount) override;
    void LaunchLevel(const LevelData& levelData, float bpm, float levelDuration) override;
    void CompleteLevel(const LevelData& levelData, bool isSuccessful, LevelRewardType highestWonReward,
                       int lastFloorBuiltNumber) override;
    void FirstGameLoopCompleted(float duration) override;
    void OnEnemyControlledSuccessfully(const std::string& enemyName, const std::string& enemyVersion,
                                       float enemyLifetime) override;
    void OnEnemyControlLost(const std::string& enemyName, const std::string& enemyVersion,
                            float enemyLifetime) override;

    /// The letter of the period average's grade in the levels' scoring table: PERFECT "A" to MISS "E".
    std::string GetPerformanceMark();

private:
    AnalyticsManager& analyticsManager;
};

} // namespace game
