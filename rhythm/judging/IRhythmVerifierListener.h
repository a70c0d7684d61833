#pragma once
// Hears the rhythm verifier's judgement of each tap of the calibration or the training.

namespace game {

class IRhythmVerifierListener {
public:
    virtual ~IRhythmVerifierListener() = default;
    /// The first score of 95 or more.
    virtual void OnRhythmFound() = 0;
    /// A score from 71 to 94.
    virtual void OnCorrectPerformanceDone() = 0;
    /// A score of 95 or more at least 8 taps after the rhythm was found.
    virtual void OnHighPerformanceDone() = 0;
    /// After every tap, last.
    virtual void OnRecordedTapHandled() = 0;
    /// The tap count reached a multiple of 4.
    virtual void OnMeasureCompletelyTapped() = 0;
};

} // namespace game
