#include "rhythm/clock/MusicRhythmHandler.h"

#include "frame/core/MathsUtils.h"
#include "rhythm/music/AudioManager.h"

#include <cmath>

namespace game {

MusicRhythmHandler::MusicRhythmHandler(AudioManager* player, float beatDuration) : audioManager(player) {
    BeatDuration = beatDuration;
}

float MusicRhythmHandler::GetRhythmElapsedTime() {
    AudioManager* player = audioManager.Get();
    return player != nullptr ? player->GetElapsedTime() : static_cast<float>(AudioManager::NO_MUSIC);
}

float MusicRhythmHandler::GetRhythmElapsedTimeAt(double instant) {
    AudioManager* player = audioManager.Get();
    return player != nullptr ? player->GetElapsedTimeAt(instant) : static_cast<float>(AudioManager::NO_MUSIC);
}

float MusicRhythmHandler::GetNextBeatDelay() {
    const float phase = MathsUtils::PositiveModulo(GetRhythmElapsedTime(), BeatDuration);
    // The comparison is made in double: a phase of 0.1f is above 0.1.
    if (static_cast<double>(phase) > 0.1)
        return BeatDuration;
    return BeatDuration - phase;
}

double MusicRhythmHandler::GetBeatDspTime(float delay) {
    AudioManager* player = audioManager.Get();
    if (player == nullptr || BeatDuration <= 0.0f)
        return -1.0;
    // Snapped onto the grid, so that float rounding of the clock never moves a click off its sample.
    const double beat = BeatDuration;
    const double k = std::round((static_cast<double>(player->GetElapsedTime()) + delay) / beat);
    return player->DspTimeOfMusicTime(k * beat);
}

float MusicRhythmHandler::GenerateNextBeatDelay() {
    return GetNextBeatDelay();
}

} // namespace game
