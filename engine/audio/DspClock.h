#pragma once
// The DSP clock of a device run. The device pulls a block at a time, so "frames mixed" steps once per
// block (about 5 ms at 256 frames). A delay-locked loop filters the block times into a straight line,
// and readers interpolate along it, so the clock advances smoothly, follows the device's real rate
// and never goes backwards.
//
// The audio thread calls OnBlock at the start of each device block; the main thread calls Read. The
// two meet in a sequence lock that the writer never waits on.

#include <atomic>
#include <cstdint>

namespace engine {

class DspClock {
public:
    DspClock(int sampleRate, int blockFrames, double bandwidthHz = 1.0);

    /// Audio thread: a block of `frames` starts now, after `framesBefore` frames were mixed.
    void OnBlock(double now, int64_t framesBefore, int frames);
    /// Main thread: the clock in seconds at `now` (same time base as OnBlock).
    double Read(double now);
    /// Main thread: the clock along its current line at `instant`, before or after the blocks that
    /// drew it, without the reader's bounds (for past readings and scheduled starts); 0 before the
    /// first block. Outside the latest block it follows the straight line through the callbacks of
    /// the last seconds, not that block's own slope, which each late callback tilts: a click
    /// scheduled a tenth of a second ahead would take the tilt a score of blocks further.
    double LineAt(double instant) const;

private:
    const int rate_;
    const double bandwidth_;

    // Loop state, audio thread only.
    bool started_ = false;
    double period_ = 0.0;
    double t1_ = 0.0;
    // The callbacks of the last blocks, through which a straight line gives the rate read ahead and
    // back: the loop's own period still follows each late callback a little.
    struct Callback {
        double time = 0.0;
        int64_t frames = 0;
    };
    static constexpr size_t RATE_BLOCKS = 2048; // about 11 s of 256-frame blocks at 48 kHz
    Callback callbacks_[RATE_BLOCKS];
    size_t callbacksNext_ = 0;
    size_t callbacksCount_ = 0;
    struct Fit {
        double time = 0.0; // the line's time at `frames`
        int64_t frames = 0;
        double secondsPerFrame = 0.0; // 0 while too few callbacks are kept
    };
    Fit FitCallbacks() const;

    // Published segment: frames f0 at time t0, f0 + n at time t1.
    std::atomic<uint32_t> seq_{0};
    std::atomic<double> pubT0_{0.0};
    std::atomic<double> pubT1_{0.0};
    std::atomic<int64_t> pubF0_{0};
    std::atomic<int> pubN_{0};
    // The straight line through the last callbacks: its time at pubFitFrames_, and its slope.
    std::atomic<double> pubFitTime_{0.0};
    std::atomic<int64_t> pubFitFrames_{0};
    std::atomic<double> pubFitSlope_{0.0};

    struct Segment {
        double t0 = 0.0;
        double t1 = 0.0;
        int64_t f0 = 0;
        int n = 0;
        Fit fit;
    };
    Segment Published() const;

    // Reader side.
    double last_ = 0.0;
};

} // namespace engine
