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
    const double error = now - t1_;
    // A first block, or a stall (device paused, machine suspended): start the line afresh.
    if (!started_ || std::fabs(error) > 0.1 + 4.0 * period_) {
        started_ = true;
        period_ = nominal;
        t0 = now;
        t1_ = now + period_;
    } else {
        // Second-order loop: b and c set the bandwidth; the period estimate follows the device's rate.
        const double omega = 2.0 * std::numbers::pi * bandwidth_ * nominal;
        const double b = std::numbers::sqrt2 * omega;
        const double c = omega * omega;
        t0 = t1_;
        t1_ += b * error + period_;
        period_ += c * error;
        if (t1_ <= t0)
            t1_ = t0 + nominal;
    }

    seq_.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    pubT0_.store(t0, std::memory_order_relaxed);
    pubT1_.store(t1_, std::memory_order_relaxed);
    pubF0_.store(framesBefore, std::memory_order_relaxed);
    pubN_.store(frames, std::memory_order_relaxed);
    seq_.fetch_add(1, std::memory_order_release);
}

DspClock::Segment DspClock::Published() const {
    Segment segment;
    // The writer holds the lock for four stores; a retry is rare and short.
    for (;;) {
        const uint32_t s1 = seq_.load(std::memory_order_acquire);
        if (s1 & 1u)
            continue;
        segment.t0 = pubT0_.load(std::memory_order_relaxed);
        segment.t1 = pubT1_.load(std::memory_order_relaxed);
        segment.f0 = pubF0_.load(std::memory_order_relaxed);
        segment.n = pubN_.load(std::memory_order_relaxed);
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
    last_ = std::max(last_, value);
    return last_;
}

double DspClock::LineAt(double instant) const {
    const Segment p = Published();
    if (p.n == 0)
        return 0.0;
    const double s = (instant - p.t0) / (p.t1 - p.t0);
    return std::max(0.0, (static_cast<double>(p.f0) + s * p.n) / rate_);
}

} // namespace engine
