#include "enemies/thief/ThiefMk3.h"

#include "rhythm/SoundFxData.h"

namespace game {

void ThiefMk3::OnCreate() {
    AbstractThief::OnCreate();
    killSoundFx = SoundFxData::LoadCopy(KILL_SOUND);
}

} // namespace game
