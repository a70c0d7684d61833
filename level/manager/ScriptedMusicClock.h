#pragma once
// Lends the running level's clocks to the scripted input, so that a script can time its events on
// the music ({"music": 12.0, ...}) or on the warm-up metronome ({"training": 2.5, ...}). The level
// attaches its clocks when it starts and detaches them when it goes; events on a clock wait while no
// level holds it. Both read -1 while their clock has not started.

#include <functional>
#include <string>

namespace game {

class ScriptedMusicClock {
public:
    /// Seconds of music played.
    static constexpr const char* CLOCK_NAME = "music";
    /// Seconds of the training's metronome since its first beat, while the training runs.
    static constexpr const char* TRAINING_CLOCK_NAME = "training";
    /// Seconds of the calibration's music, while the calibration scene runs.
    static constexpr const char* CALIBRATION_CLOCK_NAME = "calibration";

    /// Registers `clock` under `name` with the engine's scripted input, if it has one; the owner is
    /// remembered so that only it can detach.
    static void Attach(const void* owner, const std::string& name, std::function<double()> clock);
    /// Removes every clock that `owner` attached and still holds.
    static void Detach(const void* owner);
};

} // namespace game
