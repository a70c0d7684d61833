#pragma once
// The research log's summary of a trial.

#include <string>

namespace game {

class LevelSummary {
public:
    /// Sum of the scores of all the trial's periods, eligible or not.
    int CumulativeRhythmicPerformance = 0;
    /// Floors standing when the trial was quit.
    int FloorsBuilt = 0;
    /// Music seconds at which the last floor was built; -1 when it was not.
    float CompletionTime = -1.0f;
    /// The last floor was built.
    bool Success = false;

    /// Compact JSON: "cumulativeRhythmicPerformance", "floorsBuilt", "completionTime", "success".
    std::string ToJson() const;
};

} // namespace game
