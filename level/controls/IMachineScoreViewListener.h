#pragma once
// Hears the score counter of the heads-up display: every value it shows and the end of a count.

namespace game {

class IMachineScoreViewListener {
public:
    virtual ~IMachineScoreViewListener() = default;
    /// The counted value has reached the target (also for an immediate downward change).
    virtual void OnTargetScoreReached(int score) = 0;
    /// A value has just been shown.
    virtual void OnScoreUpdated(int score) = 0;
};

} // namespace game
