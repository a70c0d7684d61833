/*
 * Turns game happenings into analytics events with typed parameters. Each specific Log method
 * builds its parameter list with the small helpers and passes it to LogEvent, which alone decides
 * whether anything is sent. That decision rests on a flag set at construction, so callers need not
 * check it. InitAnalytics uses the same flag to switch the service's collection on.
 */
#include "services/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "frame/core/DebugUtils.h"
#include "frame/core/EnumNames.h"
#include "frame/scenes/LevelData.h"
#include "services/AnalyticsParameter.h"

#include <cstdint>

namespace game {

namespace {
using Parameter = engine::AnalyticsService::Parameter;

// The value is taken by copy and moved into the parameter, so temporaries such as joined names are
// not copied again.
Parameter Text(const AnalyticsParameter& name, std::string value) {
    return Parameter{name.Value, std::move(value)};
}
// Flags travel as the texts True and False, not as numbers; filters on the reports have to compare
// with these exact words.
Parameter Flag(const AnalyticsParameter& name, bool value) {
    return Text(name, value ? "True" : "False");
}
// Widened to 64 bits so that the parameter holds its integer type and not the floating-point one.
Parameter Integer(const AnalyticsParameter& name, int value) {
    return Parameter{name.Value, static_cast<int64_t>(value)};
}
// Widened to double, the type the parameter uses for fractions.
Parameter Real(const AnalyticsParameter& name, float value) {
    return Parameter{name.Value, static_cast<double>(value)};
}
} // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    return engine::Engine::Current().Local<AnalyticsManager>();
}

// Settled once for the manager's life: analytics must be enabled and a default app instance must
// exist. An instance that appears later does not turn logging on.
AnalyticsManager::AnalyticsManager()
    : analyticsEnabled(DebugUtils::IsAnalyticsEnabled && DefaultAppInstance() != nullptr) {}

void AnalyticsManager::InitAnalytics() {
    if (analyticsEnabled)
        engine::AnalyticsService::Instance().SetAnalyticsCollectionEnabled(true);
}

// The single gate to the service. When analytics is off the call does nothing, so the Log methods
// can be called at any time. A null list means an event without parameters.
void AnalyticsManager::LogEvent(const AnalyticsEvent& eventType, const Parameters* parameters) {
    if (!analyticsEnabled)
        return;
    engine::AnalyticsService& service = engine::AnalyticsService::Instance();
    if (parameters == nullptr)
        service.LogEvent(eventType.Value);
    else
        service.LogEvent(eventType.Value, *parameters);
}

void AnalyticsManager::LogCalibrationStart(bool mandatory) {
    // The list lives on the stack and is passed by address, so it only has to last until LogEvent
    // returns. The other methods do the same.
    Parameters parameters{Flag(AnalyticsParameter::Mandatory(), mandatory)};
    LogEvent(AnalyticsEvent::CalibrationStart(), &parameters);
}

void AnalyticsManager::LogCalibrationRestart() {
    LogEvent(AnalyticsEvent::CalibrationRestartAfterLostFocus(), nullptr);
}

// Taps, outcome and latency go into one event, so a failed calibration is reported too, with
// success as False.
void AnalyticsManager::LogCalibrationEnd(bool mandatory, int tapsCount, bool success, float latency) {
    Parameters parameters{
        Flag(AnalyticsParameter::Mandatory(), mandatory), Integer(AnalyticsParameter::TapsCount(), tapsCount),
        Flag(AnalyticsParameter::Success(), success), Real(AnalyticsParameter::Latency(), latency)};
    LogEvent(AnalyticsEvent::CalibrationEnd(), &parameters);
}

void AnalyticsManager::LogTutorialStart(const std::string& tutorialName, bool mandatory) {
    Parameters parameters{Flag(AnalyticsParameter::Mandatory(), mandatory),
                          Text(AnalyticsParameter::Tutorial(), tutorialName)};
    LogEvent(AnalyticsEvent::TutorialStart(), &parameters);
}

// Repeats the mandatory flag and tutorial name of LogTutorialStart, so the two events can be
// matched, and adds the result.
void AnalyticsManager::LogTutorialEnd(const std::string& tutorialName, bool mandatory,
                                      const std::string& performanceMark, int enemiesCount) {
    Parameters parameters{Flag(AnalyticsParameter::Mandatory(), mandatory),
                          Text(AnalyticsParameter::Tutorial(), tutorialName),
                          Text(AnalyticsParameter::PerformanceMark(), performanceMark),
                          Integer(AnalyticsParameter::EnemiesCount(), enemiesCount)};
    LogEvent(AnalyticsEvent::TutorialComplete(), &parameters);
}

// Identifies a level the same way in its start and end events: the difficulty by its enum name and
// the number as text, so level 7 becomes Level_7.
AnalyticsManager::Parameters AnalyticsManager::GetLevelDataParameters(const LevelData& levelData) const {
    return Parameters{Text(AnalyticsParameter::Difficulty(), std::string(EnumName(levelData.Difficulty))),
                      Text(AnalyticsParameter::Level(), "Level_" + std::to_string(levelData.LevelNumber))};
}

void AnalyticsManager::LogLevelStart(const LevelData& levelData) {
    Parameters parameters = GetLevelDataParameters(levelData);
    LogEvent(AnalyticsEvent::LevelStart(), &parameters);
}

// Starts from the shared level parameters and appends the result. The reward is sent under the
// HighestWonMedal parameter.
void AnalyticsManager::LogLevelEnd(const LevelData& levelData, bool success,
                                   const std::string& highestWonReward, const std::string& performanceMark,
                                   int lostConstructionPoints) {
    Parameters parameters = GetLevelDataParameters(levelData);
    parameters.push_back(Flag(AnalyticsParameter::Success(), success));
    parameters.push_back(Text(AnalyticsParameter::HighestWonMedal(), highestWonReward));
    parameters.push_back(Text(AnalyticsParameter::PerformanceMark(), performanceMark));
    parameters.push_back(Integer(AnalyticsParameter::LostConstructionPoints(), lostConstructionPoints));
    LogEvent(AnalyticsEvent::LevelEnd(), &parameters);
}

// The length goes under Duration, a parameter that the first game loop and enemy events use as
// well; the event name tells them apart.
void AnalyticsManager::LogSessionEnd(float sessionDuration) {
    Parameters parameters{Real(AnalyticsParameter::Duration(), sessionDuration)};
    LogEvent(AnalyticsEvent::SessionEnd(), &parameters);
}

void AnalyticsManager::LogFirstGameLoopCompleted(float duration) {
    Parameters parameters{Real(AnalyticsParameter::Duration(), duration)};
    LogEvent(AnalyticsEvent::FirstGameLoopCompleted(), &parameters);
}

// Name and version are joined into one value, so an enemy Bat of version 2 is sent as Bat_2 and
// each version is counted apart. Duration holds the enemy's lifetime.
void AnalyticsManager::LogEnemyControl(bool success, const std::string& enemyName,
                                       const std::string& enemyVersion, float enemyLifetime) {
    Parameters parameters{Flag(AnalyticsParameter::Success(), success),
                          Text(AnalyticsParameter::EnemyName(), enemyName + "_" + enemyVersion),
                          Real(AnalyticsParameter::Duration(), enemyLifetime)};
    LogEvent(AnalyticsEvent::EnemyControl(), &parameters);
}

void AnalyticsManager::LogAppRated(int heartsCount) {
    Parameters parameters{Integer(AnalyticsParameter::HeartsGiven(), heartsCount)};
    LogEvent(AnalyticsEvent::AppRated(), &parameters);
}

// A refusal is its own event rather than a rating of zero hearts, and it carries whether the
// player asked not to be prompted again.
void AnalyticsManager::LogAppNotRated(bool dontAskAgain) {
    Parameters parameters{Flag(AnalyticsParameter::DontAskForRatingAgain(), dontAskAgain)};
    LogEvent(AnalyticsEvent::AppNotRated(), &parameters);
}

} // namespace game
