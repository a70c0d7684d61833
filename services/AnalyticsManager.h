#pragma once
// Builds the store edition's analytics events with their parameters and sends them, only when the
// analytics switch is on and the service's start-up check succeeded (decided once, when made).

#include "engine/platform/AnalyticsService.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsServiceManager.h"

#include <string>
#include <vector>

namespace game {

class LevelData;

class AnalyticsManager : public AnalyticsServiceManager {
public:
    static constexpr const char* TAG = "AnalyticsManager";
    using Parameters = std::vector<engine::AnalyticsService::Parameter>;

    static AnalyticsManager& Instance();
    AnalyticsManager();

    /// Switches analytics collection on when enabled.
    void InitAnalytics();
    void LogCalibrationStart(bool mandatory);
    void LogCalibrationRestart();
    void LogCalibrationEnd(bool mandatory, int tapsCount, bool success, float latency);
    void LogTutorialStart(const std::string& tutorialName, bool mandatory);
    void LogTutorialEnd(const std::string& tutorialName, bool mandatory, const std::string& performanceMark,
                        int enemiesCount);
    void LogLevelStart(const LevelData& levelData);
    void LogLevelEnd(const LevelData& levelData, bool success, const std::string& highestWonReward,
                     const std::string& performanceMark, int lostConstructionPoints);
    void LogSessionEnd(float sessionDuration);
    void LogFirstGameLoopCompleted(float duration);
    /// "EnemyName" is the name, "_" and the version (Thief_Mk1).
    void LogEnemyControl(bool success, const std::string& enemyName, const std::string& enemyVersion,
                         float enemyLifetime);
    void LogAppRated(int heartsCount);
    void LogAppNotRated(bool dontAskAgain);

    /// "Difficulty" (the stage's name) and "Level" ("Level_" and the number).
    Parameters GetLevelDataParameters(const LevelData& levelData) const;
    bool IsAnalyticsEnabled() const { return analyticsEnabled; }

private:
    /// Dropped unless enabled; no parameter list sends the event by name alone.
    void LogEvent(const AnalyticsEvent& eventType, const Parameters* parameters);

    bool analyticsEnabled = false;
};

} // namespace game
