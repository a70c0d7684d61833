#pragma once
// The research edition's session: no analytics, but a timestamped account of the run in the session
// log (SessionLogManager): the session start with the audio set-up and the calibrated latency, then
// every attempt at a level (a trial) with its start, pauses, resumes, completion and quit, and at
// each quit the trial's taps, period scores and summary as JSON lines.

#include "frame/records/Difficulty.h"
#include "services/SessionManager.h"
#include "services/research/LevelSummary.h"
#include "services/research/SessionLogKey.h"
#include "services/research/TapsSummary.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace game {

class SessionLogManager;

class SessionManagerForResearch : public SessionManager {
public:
    static constexpr const char* TAG = "SessionManagerForResearch";
    static constexpr const char* TRIAL_TYPE_TRAINING = "T";
    static constexpr const char* TRIAL_TYPE_STANDARD = "S";
    static constexpr int SESSION_ID_LENGTH = 8;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static SessionManagerForResearch& Instance();
    SessionManagerForResearch();

    /// Draws the session id; with logging, opens this run's log file.
    void CreateSession(bool loggingEnabled) override;
    void QuitSession() override;
    /// Writes the session-start block, the first time only and only with logging on.
    void StartSession(AudioDeviceType audioDeviceType, int volume, float calculatedLatency) override;
    void LaunchCalibration(bool mandatoryCalibration) override;
    void CalibrationLostFocus() override;
    void CompleteCalibration(bool mandatoryCalibration, int tapsCount, bool success, float latency) override;
    void LaunchNarrativeTutorial(const std::string& tutorialName, bool mandatory) override;
    void CompleteNarrativeTutorial(const std::string& tutorialName, bool mandatory,
                                   int enemiesCount) override;
    /// The shared reset, then keeps the level and counts the trial.
    void LaunchLevel(const LevelData& levelData, float bpm, float levelDuration) override;
    void StartLevel() override;
    void CompleteConstruction(float time) override;
    void PauseLevel() override;
    void ResumeLevel() override;
    /// An event line only: the research edition keeps no in-game duration.
    void CompleteLevel(const LevelData& levelData, bool isSuccessful, LevelRewardType highestWonReward,
                       int lastFloorBuiltNumber) override;
    /// The quit line and the trial's payload, then the level is cleared. The level passes -1 when
    /// no floor stands.
    void QuitLevel(int lastFloorBuiltNumber) override;
    void OnEnemyControlledSuccessfully(const std::string& enemyName, const std::string& enemyVersion,
                                       float enemyLifetime) override;
    void OnEnemyControlLost(const std::string& enemyName, const std::string& enemyVersion,
                            float enemyLifetime) override;
    void FirstGameLoopCompleted(float duration) override;
    /// The shared reset of the period lists; no level is launched afterwards.
    void ResetLevelData() override;

    /// 8 capital letters from A to Y, drawn from a generator seeded by the clock.
    std::string GenerateSessionId() const;
    /// A trial's event line; nothing without logging or outside a trial.
    void LogTrialEvent(SessionLogKey eventKey);
    /// The three payload lines of the trial; nothing without logging or outside a trial.
    void LogTrialPerformance(int lastFloorBuiltNumber);
    TapsSummary GetTapsSummary() const;
    LevelSummary GetSummary(int lastFloorBuiltNumber) const;
    /// "C-" + campaign (from 1) + "-" + level + "-" + trial type + "-" + trials of that level number.
    std::string GetCurrentTrialId() const;
    /// "C-" + (kept game loop + 1) + "-" + levelNumber; the loop number given is not used.
    std::string GetLevelId(int loopNumber, int levelNumber) const;
    /// "T" for a Training stage, else "S".
    std::string GetCurrentTrialType() const;

    const std::string& SessionId() const { return sessionId; }
    bool IsLoggingEnabled() const { return sessionLogManager != nullptr; }
    int LevelNumber() const { return levelNumber; }
    /// Test seam: the clock that seeds the session id (by default the system's).
    void SetClock(Clock value) { clock = std::move(value); }

private:
    bool IsInTrial() const { return levelNumber != 0; }

    std::string sessionId;
    bool sessionStartLogged = false;
    int levelNumber = 0;
    int gameLoopIndex = 0;
    Difficulty levelDifficulty = Difficulty::Training;
    float levelBeatDurationInMs = 0.0f;
    int levelDurationInMs = 0;
    float constructionCompletionTime = -1.0f;
    std::map<int, int> trialsPerLevel;
    SessionLogManager* sessionLogManager = nullptr;
    Clock clock;
};

} // namespace game
