/*
 * Keeps a beat grid on the frame clock: an origin that is rhythm time 0, and a next-beat time that
 * moves on only when a caller asks for it. Resume shifts both by the length of the pause, while
 * ResetTime moves the origin alone. Start has to come first, because it sets the beat duration and
 * the grid.
 */
#include "rhythm/clock/MetronomeRhythmHandler.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

MetronomeRhythmHandler::MetronomeRhythmHandler(std::function<float()> frameClock)
    : clock(std::move(frameClock)) {}

float MetronomeRhythmHandler::Now() const {
    return clock ? clock() : engine::Time::time();
}

float MetronomeRhythmHandler::NowAt(double instant) const {
    if (clock || !engine::Engine::HasCurrent())
        return Now();
    return static_cast<float>(engine::Engine::Current().GameTimeAt(instant));
}

void MetronomeRhythmHandler::Mark(bool restart) {
    if (!engine::Engine::HasCurrent())
        return;
    // The marks form a ring: markCount keeps growing and the ninth mark overwrites the first.
    OriginMark& mark = marks[markCount % ORIGIN_MARKS];
    mark.instant = engine::Engine::Current().InstantNow();
    mark.initialTime = initialTime;
    mark.restart = restart;
    ++markCount;
}

void MetronomeRhythmHandler::Start(int bpm, float initialDelay) {
    BeatDuration = 60.0f / static_cast<float>(bpm);
    initialTime = nextBeatTime = Now() + initialDelay;
    originExact = static_cast<double>(initialTime);
    Mark(true);
}

float MetronomeRhythmHandler::GetRhythmElapsedTimeAt(double instant) {
    if (markCount == 0 || !engine::Engine::HasCurrent())
        return GetRhythmElapsedTime();
    // An instant ahead of the present is read as now.
    instant = std::min(instant, engine::Engine::Current().InstantNow());
    const size_t kept = std::min(markCount, ORIGIN_MARKS);
    for (size_t i = 0; i < kept; ++i) {
        // Walks from the newest mark back: with markCount at 10 the slots are 1, 0, 7 and so on.
        const OriginMark& mark = marks[(markCount - 1 - i) % ORIGIN_MARKS];
        if (instant >= mark.instant)
            return NowAt(instant) - mark.initialTime;
        // A restart is a wall: nothing before it reads a time of the earlier origin.
        if (mark.restart || i + 1 == kept)
            return mark.value;
    }
    return GetRhythmElapsedTime();
}

float MetronomeRhythmHandler::GetRhythmElapsedTime() {
    return Now() - initialTime;
}

float MetronomeRhythmHandler::GetNextBeatDelay() {
    return nextBeatTime - Now();
}

float MetronomeRhythmHandler::GenerateNextBeatDelay() {
    // Steps from the stored beat and not from now, so a late call shortens the delay instead of
    // shifting the grid.
    nextBeatTime += BeatDuration;
    return nextBeatTime - Now();
}

double MetronomeRhythmHandler::GetBeatDspTime(float delay) {
    if (clock || !engine::Engine::HasCurrent() || BeatDuration <= 0.0f)
        return -1.0;
    const engine::Engine& engine = engine::Engine::Current();
    const double beat = BeatDuration;
    // Rounds to the nearest beat of the grid: with origin 10, beat 0.5, now 11.2 and delay 0.31,
    // 1.51 / 0.5 rounds to 3, the beat at 11.5.
    const double k = std::round((static_cast<double>(Now()) + delay - originExact) / beat);
    const double instant = engine.InstantAtGameTime(originExact + k * beat);
    return engine::AudioEngine::Instance().DspTimeOfInstant(instant);
}

void MetronomeRhythmHandler::Pause() {
    // A second Pause would overwrite pauseTime and lose the time already paused.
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
    originExact += paused;
    pauseTime = 0.0f;
    Mark(false);
}

void MetronomeRhythmHandler::ResetTime() {
    // originExact stays too, so clicks keep the grid laid by Start.
    initialTime = Now();
    Mark(true);
}

} // namespace game
