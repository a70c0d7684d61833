/*
 * Forwards session reports to the analytics manager, adding a letter mark for the player's rhythm
 * where a tutorial or level ends. The level bookkeeping stays in the base class: LaunchLevel and
 * CompleteLevel run the base version first and then log. Pausing, resuming and quitting a level
 * are not overridden, so they update the base state without an analytics event from here.
 */
#include "services/SessionManagerForPublic.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "frame/core/EnumNames.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"
#include "services/AnalyticsManager.h"

namespace game {

SessionManagerForPublic& SessionManagerForPublic::Instance() {
    return engine::Engine::Current().Local<SessionManagerForPublic>();
}

SessionManagerForPublic::SessionManagerForPublic() : analyticsManager(AnalyticsManager::Instance()) {}

// The logging flag is ignored: analytics are initialised either way.
void SessionManagerForPublic::CreateSession(bool) {
    analyticsManager.InitAnalytics();
}

void SessionManagerForPublic::QuitSession() {
    // The time sent is the engine's scaled game clock, not wall time.
    analyticsManager.LogSessionEnd(engine::Time::time());
}

void SessionManagerForPublic::LaunchCalibration(bool mandatoryCalibration) {
    analyticsManager.LogCalibrationStart(mandatoryCalibration);
}

void SessionManagerForPublic::CalibrationLostFocus() {
    analyticsManager.LogCalibrationRestart();
}

void SessionManagerForPublic::CompleteCalibration(bool mandatoryCalibration, int tapsCount, bool success,
                                                  float latency) {
    analyticsManager.LogCalibrationEnd(mandatoryCalibration, tapsCount, success, latency);
}

void SessionManagerForPublic::LaunchNarrativeTutorial(const std::string& tutorialName, bool mandatory) {
    analyticsManager.LogTutorialStart(tutorialName, mandatory);
}

void SessionManagerForPublic::CompleteNarrativeTutorial(const std::string& tutorialName, bool mandatory,
                                                        int enemiesCount) {
    // The mark covers the periods held in the base lists at this moment, so they must not be
    // emptied before this call.
    analyticsManager.LogTutorialEnd(tutorialName, mandatory, GetPerformanceMark(), enemiesCount);
}

void SessionManagerForPublic::LaunchLevel(const LevelData& levelData, float bpm, float levelDuration) {
    SessionManager::LaunchLevel(levelData, bpm, levelDuration);
    analyticsManager.LogLevelStart(levelData);
}

void SessionManagerForPublic::CompleteLevel(const LevelData& levelData, bool isSuccessful,
                                            LevelRewardType highestWonReward, int lastFloorBuiltNumber) {
    // The base call saves the duration but leaves the periods and lost points in place, and the
    // event below reads both. Only the duration is guarded against a repeated call; the event is
    // logged on each one.
    SessionManager::CompleteLevel(levelData, isSuccessful, highestWonReward, lastFloorBuiltNumber);
    analyticsManager.LogLevelEnd(levelData, isSuccessful, std::string(EnumName(highestWonReward)),
                                 GetPerformanceMark(), currentLevelLostConstructionPoints);
}

void SessionManagerForPublic::FirstGameLoopCompleted(float duration) {
    analyticsManager.LogFirstGameLoopCompleted(duration);
}

void SessionManagerForPublic::OnEnemyControlledSuccessfully(const std::string& enemyName,
                                                            const std::string& enemyVersion,
                                                            float enemyLifetime) {
    // Both outcomes of an enemy share one event; the first argument tells control gained (true)
    // from control lost (false).
    analyticsManager.LogEnemyControl(true, enemyName, enemyVersion, enemyLifetime);
}

void SessionManagerForPublic::OnEnemyControlLost(const std::string& enemyName,
                                                 const std::string& enemyVersion, float enemyLifetime) {
    analyticsManager.LogEnemyControl(false, enemyName, enemyVersion, enemyLifetime);
}

std::string SessionManagerForPublic::GetPerformanceMark() {
    // With no eligible period the average is 0, or 56 while debugging, and it is graded through
    // the table like any other.
    const int average = GetPerformanceAverage();
    switch (LevelsScoringSystemHelper::Instance().GetPerformanceThreshold(average).Grade) {
    case PerformanceGrade::PERFECT:
        return "A";
    case PerformanceGrade::GREAT:
        return "B";
    case PerformanceGrade::GOOD:
        return "C";
    case PerformanceGrade::BAD:
        return "D";
    case PerformanceGrade::MISS:
        return "E";
    }
    // Reached only by a grade that none of the cases names; it gets the lowest letter.
    return "E";
}

} // namespace game
