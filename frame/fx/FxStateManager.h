#pragma once
// The effect state shared between the workers and the tap recorder: while BlockTapWave is set the
// recorder shows no general tap ripple, because a worker is showing its own ripple or its EMP.

namespace game {

class FxStateManager {
public:
    /// Seconds a worker's ripple or EMP keeps the general ripple away.
    static constexpr float TAP_WAVE_BLOCK_DURATION = 0.1f;

    static FxStateManager& Instance();

    /// Set by SetBlockTapWave(true), or within the time given to BlockTapWaveFor.
    bool BlockTapWave() const;
    void SetBlockTapWave(bool block);
    /// Sets the flag for `seconds` of game time; it then clears itself, so an owner that goes away
    /// (a level left during an EMP) can never leave the ripple blocked. Overlapping blocks last
    /// until the latest one ends.
    void BlockTapWaveFor(float seconds = TAP_WAVE_BLOCK_DURATION);

private:
    bool blockTapWave = false;
    double blockedUntil = -1.0;
};

} // namespace game
