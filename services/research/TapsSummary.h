#pragma once
// The research log's record of a trial's taps: the beat, the music's length and every scored
// period's tap times.

#include <string>
#include <vector>

namespace game {

class TapsSummary {
public:
    /// Milliseconds.
    float BeatDuration = 0.0f;
    int LevelDurationInMs = 0;
    /// Per scored period, its tap times in milliseconds.
    std::vector<std::vector<float>> Taps;

    /// Compact JSON: "beatMs", "endMs", "tapsMs", in that order.
    std::string ToJson() const;
};

} // namespace game
