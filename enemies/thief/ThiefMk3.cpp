/*
 * Loads this version's kill sound after the base creation.
 */
#include "enemies/thief/ThiefMk3.h"

#include "rhythm/sfx/SoundFxData.h"

namespace game {

void ThiefMk3::OnCreate() {
    AbstractThief::OnCreate();
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
}

} // namespace game
