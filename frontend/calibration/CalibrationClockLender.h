#pragma once
// Lends the calibration's music clock to the scripted input as "calibration", so that a script can
// tap on the calibration track's beats; the clock goes with the scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class AudioManager;

class CalibrationClockLender : public engine::Component {
public:
    /// Set in the scene: the calibration's music player.
    engine::Handle<AudioManager> Player;

    void OnStart() override;
    void OnDestroy() override;
};

} // namespace game
