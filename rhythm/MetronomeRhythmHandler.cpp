/*
 * Keeps a beat schedule as two absolute times, the rhythm's start and its next beat; Start sets
 * them and a pause moves both forward by its length.
 */
#include "rhythm/MetronomeRhythmHandler.h"

#include "engine/core/Time.h"

namespace game {

MetronomeRhythmHandler::MetronomeRhythmHandler(std::function<float()> frameClock)
    : clock(std::move(frameClock)) {}

float MetronomeRhythmHandler::Now() const {
    return clock ? clock() : engine::Time::time();
}

void MetronomeRhythmHandler::Start(int bpm, float initialDelay) {
    // The tempo must not be 0; 120 gives 0.5 seconds a beat.
    BeatDuration = 60.0f / static_cast<float>(bpm);
    initialTime = nextBeatTime = Now() + initialDelay;
}

float MetronomeRhythmHandler::GetRhythmElapsedTime() {
    return Now() - initialTime;
}

float MetronomeRhythmHandler::GetNextBeatDelay() {
    return nextBeatTime - Now();
}

float MetronomeRhythmHandler::GenerateNextBeatDelay() {
    // Steps from the planned beat rather than from now, so lateness does not add up: with beats of
    // 0.5 seconds, a call 0.02 late returns 0.48.
    nextBeatTime += BeatDuration;
    return nextBeatTime - Now();
}

void MetronomeRhythmHandler::Pause() {
    if (isPaused)
        return;
    isPaused = true;
    pauseTime = Now();
}

void MetronomeRhythmHandler::Resume() {
    // Only a resume after a pause shifts the clock; a stray one would push it back by its whole reading.
    if (!isPaused)
        return;
    isPaused = false;
    const float paused = Now() - pauseTime;
    initialTime += paused;
    nextBeatTime += paused;
    pauseTime = 0.0f;
}

void MetronomeRhythmHandler::ResetTime() {
    initialTime = Now();
}

} // namespace game
