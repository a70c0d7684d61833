#pragma once
// Tempo and structure of a playable. A step, the unit that is scored, lasts
// 60 / BeatsPerMinute x NumberOfBeatsInStep seconds.

#include <nlohmann/json_fwd.hpp>

namespace game {

class RhythmConfig {
public:
    /// Beats in a measure.
    int MeasureDurationInBeats{0};
    /// Tempo of the music.
    int BeatsPerMinute{0};
    /// Beats in a step.
    int NumberOfBeatsInStep{0};
    /// Steps the level plays.
    int NumberOfSteps{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
