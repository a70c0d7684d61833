#pragma once
// Effects an enemy can put on the music for a while (see AudioManager::ApplySoundEffect).

namespace game {

enum class SoundEffect { LOWPASS = 0, HIGHPASS = 1, CHORUS = 2, REVERB = 3, ECHO = 4, OFFBEAT = 5 };

} // namespace game
