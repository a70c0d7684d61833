/*
 * Runs the base creation first, then loads KILL_SOUND into killSoundFx.
 */
#include "enemies/thief/ThiefMk1.h"

#include "rhythm/sfx/SoundFxData.h"

namespace game {

void ThiefMk1::OnCreate() {
    AbstractThief::OnCreate();
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
}

} // namespace game
