/*
 * Runs the base creation, then loads this version's kill sound.
 */
#include "enemies/thief/ThiefMk2.h"

#include "rhythm/sfx/SoundFxData.h"

namespace game {

void ThiefMk2::OnCreate() {
    AbstractThief::OnCreate();
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
}

} // namespace game
