/*
 * Reads the music's position from the audio player and works out a delay to a beat from the phase
 * within BeatDuration. The player is looked up again at each reading, and with none the reading is
 * NO_MUSIC, so callers need no null check of their own.
 */
#include "rhythm/MusicRhythmHandler.h"

#include "frame/core/MathsUtils.h"
#include "rhythm/AudioManager.h"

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
    // With a beat of 0.5 and a phase of 0.05, the delay is 0.45.
    return BeatDuration - phase;
}

float MusicRhythmHandler::GenerateNextBeatDelay() {
    return GetNextBeatDelay();
}

} // namespace game
