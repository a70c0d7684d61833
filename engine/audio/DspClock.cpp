/*
 * Turns jittery audio callback times into a smooth clock in seconds of output. OnBlock steers a
 * line from time to frames with a feedback loop, fits a second line through recent callbacks, and
 * publishes both under a sequence counter. Published takes a consistent copy without blocking the
 * writer. Read follows the current block's line and never goes back, while LineAt converts any
 * instant and may use the fitted line. The counter scheme needs OnBlock to be called from one
 * thread at a time.
 */
#include "engine/audio/DspClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

DspClock::DspClock(int sampleRate, int blockFrames, double bandwidthHz)
    : rate_(sampleRate), bandwidth_(bandwidthHz) {
    period_ = static_cast<double>(blockFrames) / sampleRate;
}

void DspClock::OnBlock(double now, int64_t framesBefore, int frames) {
    const double nominal = static_cast<double>(frames) / rate_;
    double t0 = 0.0;
    // t1_ is the time predicted for this callback, so a late one gives a positive error. For 1024
    // frames at 48000 Hz, an error above about 0.185 s restarts the line.
    const double error = now - t1_;
    // A first block, or a stall (device paused, machine suspended): start the line afresh.
    if (!started_ || std::fabs(error) > 0.1 + 4.0 * period_) {
        started_ = true;
        // Forgetting the earlier callbacks keeps the fit from running across the gap.
        callbacksCount_ = 0;
        period_ = nominal;
        t0 = now;
        t1_ = now + period_;
    } else {
        // Second-order loop: b and c set the bandwidth; the period estimate follows the device's rate.
        const double omega = 2.0 * std::numbers::pi * bandwidth_ * nominal;
        const double b = std::numbers::sqrt2 * omega;
        const double c = omega * omega;
        // The new segment begins where the last one was predicted to end, so the line has no jump;
        // only a part of the error goes into its end.
        t0 = t1_;
        t1_ += b * error + period_;
        period_ += c * error;
        // Keeps the segment's length positive, since Read and LineAt divide by it.
        if (t1_ <= t0)
            t1_ = t0 + nominal;
    }

    callbacks_[callbacksNext_] = {now, framesBefore};
    callbacksNext_ = (callbacksNext_ + 1) % RATE_BLOCKS;
    callbacksCount_ = std::min(callbacksCount_ + 1, RATE_BLOCKS);
    const Fit fit = FitCallbacks();

    // An odd count marks the fields as being written. The fence keeps their stores from becoming
    // visible ahead of it.
    seq_.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    pubT0_.store(t0, std::memory_order_relaxed);
    pubT1_.store(t1_, std::memory_order_relaxed);
    pubF0_.store(framesBefore, std::memory_order_relaxed);
    pubN_.store(frames, std::memory_order_relaxed);
    pubFitTime_.store(fit.time, std::memory_order_relaxed);
    pubFitFrames_.store(fit.frames, std::memory_order_relaxed);
    pubFitSlope_.store(fit.secondsPerFrame, std::memory_order_relaxed);
    // Makes the count even again; release order means a reader that sees it also sees the fields
    // stored before.
    seq_.fetch_add(1, std::memory_order_release);
}

DspClock::Fit DspClock::FitCallbacks() const {
    // Least squares of time over frames, relative to the oldest callback kept (the times are large).
    Fit fit;
    // Too few callbacks for a steady slope, so the default Fit is returned.
    if (callbacksCount_ < 16)
        return fit;
    // In a ring of 64 with next at 3 and 16 kept, the oldest is at (3 + 64 - 16) % 64 = 51. Adding
    // the size first keeps the index from going below zero.
    const Callback& first = callbacks_[(callbacksNext_ + RATE_BLOCKS - callbacksCount_) % RATE_BLOCKS];
    double sumX = 0.0, sumY = 0.0, sumXX = 0.0, sumXY = 0.0;
    for (size_t i = 0; i < callbacksCount_; ++i) {
        const Callback& c = callbacks_[(callbacksNext_ + RATE_BLOCKS - callbacksCount_ + i) % RATE_BLOCKS];
        const double x = static_cast<double>(c.frames - first.frames);
        const double y = c.time - first.time;
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    const double n = static_cast<double>(callbacksCount_);
    const double denominator = n * sumXX - sumX * sumX;
    // The denominator is zero when all callbacks report the same frame count, and then no slope
    // exists.
    if (denominator <= 0.0)
        return fit;
    const double slope = (n * sumXY - sumX * sumY) / denominator;
    if (slope <= 0.0)
        return fit;
    fit.frames = first.frames;
    fit.time = first.time + (sumY - slope * sumX) / n;
    fit.secondsPerFrame = slope;
    return fit;
}

DspClock::Segment DspClock::Published() const {
    Segment segment;
    // The writer holds the lock for four stores; a retry is rare and short.
    for (;;) {
        // An odd count means a write is under way. The copy counts only if the same even number is
        // still there after the fields were read.
        const uint32_t s1 = seq_.load(std::memory_order_acquire);
        if (s1 & 1u)
            continue;
        segment.t0 = pubT0_.load(std::memory_order_relaxed);
        segment.t1 = pubT1_.load(std::memory_order_relaxed);
        segment.f0 = pubF0_.load(std::memory_order_relaxed);
        segment.n = pubN_.load(std::memory_order_relaxed);
        segment.fit.time = pubFitTime_.load(std::memory_order_relaxed);
        segment.fit.frames = pubFitFrames_.load(std::memory_order_relaxed);
        segment.fit.secondsPerFrame = pubFitSlope_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (seq_.load(std::memory_order_relaxed) == s1)
            break;
    }
    return segment;
}

double DspClock::Read(double now) {
    const Segment p = Published();
    if (p.n == 0)
        return last_;
    // A late callback does not stop the clock: it runs on along the line for up to one more block.
    const double s = std::clamp((now - p.t0) / (p.t1 - p.t0), 0.0, 2.0);
    const double value = (static_cast<double>(p.f0) + s * p.n) / rate_;
    // A restart or correction can move the line back; the maximum holds the clock still until the
    // line catches up.
    last_ = std::max(last_, value);
    return last_;
}

double DspClock::LineAt(double instant) const {
    const Segment p = Published();
    if (p.n == 0)
        return 0.0;
    double frames = static_cast<double>(p.f0) + (instant - p.t0) / (p.t1 - p.t0) * p.n;
    // Outside the current block, the fit over many callbacks replaces the slope of a single block,
    // whose small error would grow with distance.
    if ((instant < p.t0 || instant > p.t1) && p.fit.secondsPerFrame > 0.0)
        frames = static_cast<double>(p.fit.frames) + (instant - p.fit.time) / p.fit.secondsPerFrame;
    // Instants that fall before frame 0 give 0.
    return std::max(0.0, frames / rate_);
}

} // namespace engine
