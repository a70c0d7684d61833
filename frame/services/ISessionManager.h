#pragma once
// The session telemetry every subsystem reports to: the run, the calibration, the narrative
// tutorials, each level's life, every scored period of taps, lost construction points, the first
// completed campaign and every enemy controlled or lost. One implementation per edition.

#include "frame/records/LevelRewardType.h"
#include "frame/services/AudioDeviceType.h"

#include <string>
#include <vector>

namespace game {

class LevelData;

class ISessionManager {
public:
    virtual ~ISessionManager() = default;

    virtual void CreateSession(bool loggingEnabled) = 0;
    virtual void QuitSession() = 0;
    /// The device's audio output, its music volume and the calibrated latency in seconds.
    virtual void StartSession(AudioDeviceType audioDeviceType, int volume, float calculatedLatency) = 0;
    virtual void LaunchCalibration(bool mandatoryCalibration) = 0;
    virtual void CalibrationLostFocus() = 0;
    /// latency in seconds, -1 for a calibration given up.
    virtual void CompleteCalibration(bool mandatoryCalibration, int tapsCount, bool success,
                                     float latency) = 0;
    virtual void LaunchNarrativeTutorial(const std::string& tutorialName, bool mandatory) = 0;
    virtual void CompleteNarrativeTutorial(const std::string& tutorialName, bool mandatory,
                                           int enemiesCount) = 0;
    /// bpm of the level and its music length in seconds.
    virtual void LaunchLevel(const LevelData& levelData, float bpm, float levelDuration) = 0;
    virtual void StartLevel() = 0;
    /// time: the music clock's elapsed seconds.
    virtual void CompleteConstruction(float time) = 0;
    virtual void PauseLevel() = 0;
    virtual void ResumeLevel() = 0;
    virtual void QuitLevel(int lastFloorBuiltNumber) = 0;
    /// A negative value gives points back.
    virtual void KeepLostConstructionPointsStats(int constructionPointsLost) = 0;
    /// taps in seconds on the rhythm clock, latency removed; the vector angle in degrees.
    virtual void CompletePeriod(const std::vector<float>& taps, bool tapsEligible, float vectorLength,
                                float vectorAngle, int performanceScore) = 0;
    virtual void CompleteLevel(const LevelData& levelData, bool isSuccessful,
                               LevelRewardType highestWonReward, int lastFloorBuiltNumber) = 0;
    /// duration: the in-game seconds accumulated in the analytics record.
    virtual void FirstGameLoopCompleted(float duration) = 0;
    /// enemyName "Thief", enemyVersion "Mk2", enemyLifetime in game seconds, pauses removed.
    virtual void OnEnemyControlledSuccessfully(const std::string& enemyName, const std::string& enemyVersion,
                                               float enemyLifetime) = 0;
    virtual void OnEnemyControlLost(const std::string& enemyName, const std::string& enemyVersion,
                                    float enemyLifetime) = 0;
    /// The rounded average score of the current level's eligible periods.
    virtual int GetPerformanceAverage() = 0;
};

} // namespace game
