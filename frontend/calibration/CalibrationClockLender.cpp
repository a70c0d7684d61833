/*
 * Attaches a clock at start that reads the player through a handle, and detaches it on
 * destruction. The clock gives -1 while the player is gone or its music has not started.
 */
#include "frontend/calibration/CalibrationClockLender.h"

#include "level/manager/ScriptedMusicClock.h"
#include "rhythm/music/AudioManager.h"

namespace game {

void CalibrationClockLender::OnStart() {
    engine::Handle<AudioManager> player = Player;
    ScriptedMusicClock::Attach(this, ScriptedMusicClock::CALIBRATION_CLOCK_NAME, [player]() -> double {
        const AudioManager* p = player.Get();
        return p != nullptr && p->HasMusicStarted() ? static_cast<double>(p->GetElapsedTime()) : -1.0;
    });
}

void CalibrationClockLender::OnDestroy() {
    ScriptedMusicClock::Detach(this);
}

} // namespace game
