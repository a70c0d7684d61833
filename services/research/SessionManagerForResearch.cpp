/*
 * Turns the calls made during a run into entries of the session log. CreateSession comes first: it
 * draws the session id and, with logging on, sets the log pointer, and every write is skipped
 * while that pointer is null. LaunchLevel then stores the level's figures and counts the attempt,
 * and the event methods build their trial id from those members. QuitLevel writes the collected
 * taps and scores, then clears the level number, which ends the trial. The overrides with empty
 * bodies leave no trace in the log.
 */
#include "services/research/SessionManagerForResearch.h"

#include "engine/core/Engine.h"
#include "frame/core/LogManager.h"
#include "frame/scenes/LevelData.h"
#include "services/research/SessionLogManager.h"

#include <algorithm>
#include <random>

namespace game {

SessionManagerForResearch& SessionManagerForResearch::Instance() {
    return engine::Engine::Current().Local<SessionManagerForResearch>();
}

SessionManagerForResearch::SessionManagerForResearch()
    : clock([] { return std::chrono::system_clock::now(); }) {}

std::string SessionManagerForResearch::GenerateSessionId() const {
    // The clock reading is the only seed, so equal readings give equal ids; a fixed clock given to
    // SetClock makes the id repeatable.
    std::mt19937_64 generator(static_cast<uint64_t>(clock().time_since_epoch().count()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::string id;
    for (int i = 0; i < SESSION_ID_LENGTH; ++i) {
        // 25 letters, A to Y. A draw rounded up to 1 would give Z: keep it on Y.
        const int index = std::min(static_cast<int>(uniform(generator) * 25.0), 24);
        // A draw of 0.5 gives index 12, the letter M.
        id += static_cast<char>('A' + index);
    }
    return id;
}

void SessionManagerForResearch::CreateSession(bool loggingEnabled) {
    // Drawn before the logging check, so SessionId() has a value with logging off too.
    sessionId = GenerateSessionId();
    if (!loggingEnabled)
        return;
    // This pointer is also the logging switch: IsLoggingEnabled and the log methods test it for
    // null.
    sessionLogManager = &SessionLogManager::Instance();
    sessionLogManager->InitFilePath(sessionId);
}

void SessionManagerForResearch::QuitSession() {}

void SessionManagerForResearch::StartSession(AudioDeviceType audioDeviceType, int volume,
                                             float calculatedLatency) {
    // A call without logging returns before the flag is set, so it does not use up the single
    // session start.
    if (sessionStartLogged || sessionLogManager == nullptr)
        return;
    sessionLogManager->WriteSessionStart(sessionId, audioDeviceType, volume, calculatedLatency);
    sessionStartLogged = true;
}

void SessionManagerForResearch::LaunchCalibration(bool) {}
void SessionManagerForResearch::CalibrationLostFocus() {}
void SessionManagerForResearch::CompleteCalibration(bool, int, bool, float) {}
void SessionManagerForResearch::LaunchNarrativeTutorial(const std::string&, bool) {}
void SessionManagerForResearch::CompleteNarrativeTutorial(const std::string&, bool, int) {}

void SessionManagerForResearch::LaunchLevel(const LevelData& levelData, float bpm, float levelDuration) {
    // Runs before the assignments below, so that a reset made by the base cannot wipe the new
    // level number.
    SessionManager::LaunchLevel(levelData, bpm, levelDuration);
    gameLoopIndex = levelData.GameLoopIndex;
    levelNumber = levelData.LevelNumber;
    levelDifficulty = levelData.Difficulty;
    // Seconds to whole milliseconds, the fraction dropped: 80.5 becomes 80500.
    levelDurationInMs = static_cast<int>(levelDuration * 1000.0f);
    // Below zero means not yet completed; GetSummary reads success from it, so a value left from
    // the last trial would count as a win.
    constructionCompletionTime = -1.0f;
    // Length of one beat: 120 bpm gives 500 ms. The division needs a bpm above 0.
    levelBeatDurationInMs = (60.0f / bpm) * 1000.0f;
    // A first launch creates the entry at 0 and makes it 1. ResetLevelData leaves the counts
    // alone, so numbering goes on across the session.
    ++trialsPerLevel[levelNumber];
}

void SessionManagerForResearch::StartLevel() {
    LogTrialEvent(SessionLogKey::LevelTrialStart);
}

void SessionManagerForResearch::CompleteConstruction(float time) {
    // Only kept here; it reaches the log through GetSummary when the level is quit.
    constructionCompletionTime = time;
}

void SessionManagerForResearch::PauseLevel() {
    LogTrialEvent(SessionLogKey::LevelTrialPause);
}

void SessionManagerForResearch::ResumeLevel() {
    LogTrialEvent(SessionLogKey::LevelTrialResume);
}

void SessionManagerForResearch::CompleteLevel(const LevelData&, bool, LevelRewardType, int) {
    LogTrialEvent(SessionLogKey::LevelTrialComplete);
}

void SessionManagerForResearch::QuitLevel(int lastFloorBuiltNumber) {
    // Both writes need the level number and the period lists, so the reset must come last; after
    // it, IsInTrial is false.
    LogTrialEvent(SessionLogKey::LevelTrialQuit);
    LogTrialPerformance(lastFloorBuiltNumber);
    ResetLevelData();
}

void SessionManagerForResearch::OnEnemyControlledSuccessfully(const std::string&, const std::string&, float) {
}
void SessionManagerForResearch::OnEnemyControlLost(const std::string&, const std::string&, float) {}
void SessionManagerForResearch::FirstGameLoopCompleted(float) {}

void SessionManagerForResearch::ResetLevelData() {
    SessionManager::ResetLevelData();
    // 0 is the mark for no trial, so a launched level needs another number.
    levelNumber = 0;
}

void SessionManagerForResearch::LogTrialEvent(SessionLogKey eventKey) {
    if (sessionLogManager == nullptr)
        return;
    if (!IsInTrial()) {
        // No flow reports a trial event without a launched level; a line without a trial would mislead.
        logManager.LogWarning(TAG, "Trial event outside a trial: " + std::string(EnumName(eventKey)));
        return;
    }
    sessionLogManager->WriteEvent(sessionId, eventKey, GetCurrentTrialId());
}

void SessionManagerForResearch::LogTrialPerformance(int lastFloorBuiltNumber) {
    if (sessionLogManager == nullptr || !IsInTrial())
        return;
    sessionLogManager->WriteTrialPerformance(GetTapsSummary(), periodRhythmicPerformances,
                                             GetSummary(lastFloorBuiltNumber));
}

TapsSummary SessionManagerForResearch::GetTapsSummary() const {
    TapsSummary summary;
    summary.BeatDuration = levelBeatDurationInMs;
    summary.LevelDurationInMs = levelDurationInMs;
    summary.Taps = periodTaps;
    return summary;
}

LevelSummary SessionManagerForResearch::GetSummary(int lastFloorBuiltNumber) const {
    LevelSummary summary;
    int cumulative = 0;
    for (const DetailedRhythmicPerformance& performance : periodRhythmicPerformances)
        cumulative += performance.PerformanceScore;
    summary.CumulativeRhythmicPerformance = cumulative;
    // Floors are numbered from 0: a last floor of 4 means 5 built, and -1 means none.
    summary.FloorsBuilt = lastFloorBuiltNumber + 1;
    summary.CompletionTime = constructionCompletionTime;
    // Needs a time strictly above 0, so the initial -1 counts as a failure.
    summary.Success = summary.CompletionTime > 0.0f;
    return summary;
}

std::string SessionManagerForResearch::GetLevelId(int, int number) const {
    return "C-" + std::to_string(gameLoopIndex + 1) + "-" + std::to_string(number);
}

std::string SessionManagerForResearch::GetCurrentTrialType() const {
    return levelDifficulty == Difficulty::Training ? TRIAL_TYPE_TRAINING : TRIAL_TYPE_STANDARD;
}

std::string SessionManagerForResearch::GetCurrentTrialId() const {
    // Uses find because operator[] would add an entry and cannot be called in a const method.
    auto trials = trialsPerLevel.find(levelNumber);
    const int count = trials != trialsPerLevel.end() ? trials->second : 0;
    // The second try at level 3 of the first loop, outside training, reads "C-1-3-S-2".
    return GetLevelId(gameLoopIndex, levelNumber) + "-" + GetCurrentTrialType() + "-" + std::to_string(count);
}

} // namespace game
