#include "engine/audio/DspClock.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;

struct ClockRun {
    double maxJitter = 0.0; // largest distance from the straight line, seconds
    bool monotonic = true;
    double lastValue = 0.0;
    double lastNow = 0.0;
    int64_t frames = 0;
};

// A device pulling blocks every `period` seconds with callbacks up to `jitter` late; the main thread
// reads the clock at 60 Hz. The clock is compared with frames/rate on a straight line through it.
ClockRun Simulate(double period, double jitter, double seconds, uint32_t seed) {
    engine::DspClock clock(kRate, kBlock);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> late(0.0, jitter);
    ClockRun run;
    double nextBlock = 10.0; // the steady clock does not start at 0
    double nextRead = 10.0;
    double previous = -1.0;
    const double end = 10.0 + seconds;
    const double rate = kBlock / period; // frames per second the device really takes
    while (nextRead < end) {
        if (nextBlock <= nextRead) {
            clock.OnBlock(nextBlock + late(rng), run.frames, kBlock);
            run.frames += kBlock;
            nextBlock += period;
            continue;
        }
        const double v = clock.Read(nextRead);
        if (v < previous)
            run.monotonic = false;
        previous = v;
        if (nextRead > 12.0) { // after the loop has settled
            const double line = (nextRead - 10.0) * rate / kRate;
            run.maxJitter = std::max(run.maxJitter, std::fabs(v - line));
        }
        run.lastValue = v;
        run.lastNow = nextRead;
        nextRead += 1.0 / 60.0;
    }
    return run;
}

TEST(DspClockTest, SteadyBlocksGiveAStraightLine) {
    const ClockRun run = Simulate(static_cast<double>(kBlock) / kRate, 0.0, 10.0, 1);
    EXPECT_TRUE(run.monotonic);
    EXPECT_LT(run.maxJitter, 0.0002);
}

TEST(DspClockTest, JitteryCallbacksAreSmoothedAndNeverGoBack) {
    // Callbacks up to 2 ms late: a clock that stepped per block would be off by up to 7 ms.
    const ClockRun run = Simulate(static_cast<double>(kBlock) / kRate, 0.002, 10.0, 7);
    EXPECT_TRUE(run.monotonic);
    EXPECT_LT(run.maxJitter, 0.0015); // within the mean lateness of the line
}

TEST(DspClockTest, FollowsADeviceThatRunsFast) {
    // 1 % fast: after 10 s the frames are 0.1 s ahead of the steady clock; the DSP clock goes with them.
    const ClockRun run = Simulate(static_cast<double>(kBlock) / kRate / 1.01, 0.0005, 10.0, 3);
    EXPECT_TRUE(run.monotonic);
    EXPECT_NEAR(run.lastValue, static_cast<double>(run.frames) / kRate, 2.0 * kBlock / kRate);
}

TEST(DspClockTest, AStallDoesNotRunAheadOrBackwards) {
    engine::DspClock clock(kRate, kBlock);
    const double period = static_cast<double>(kBlock) / kRate;
    int64_t frames = 0;
    double t = 5.0;
    for (int i = 0; i < 400; ++i, t += period, frames += kBlock)
        clock.OnBlock(t, frames, kBlock);
    const double before = clock.Read(t);
    // The device stops for half a second: the clock waits at most one block past what was mixed.
    const double during = clock.Read(t + 0.5);
    EXPECT_GE(during, before);
    EXPECT_LE(during, static_cast<double>(frames + kBlock) / kRate + 1e-9);
    clock.OnBlock(t + 0.5, frames, kBlock);
    const double after = clock.Read(t + 0.5 + period / 2);
    EXPECT_GE(after, during);
    EXPECT_NEAR(after, (frames + kBlock / 2.0) / kRate, period);
}

TEST(DspClockTest, ALineReadAheadOrBackKeepsItsSpacingThroughJitteryCallbacks) {
    // Two instants a beat apart, a tenth of a second ahead of the frame (a click scheduled ahead)
    // and 20 ms back (a touch): the frames between them stay a beat's worth, whatever the latest
    // block's own slope, for callbacks up to 2 ms late.
    engine::DspClock clock(kRate, kBlock);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> late(0.0, 0.002);
    const double period = static_cast<double>(kBlock) / kRate;
    const double beat = 0.625;
    int64_t frames = 0;
    double worstAhead = 0.0, worstBack = 0.0;
    for (double t = 10.0; t < 20.0; t += period) {
        clock.OnBlock(t + late(rng), frames, kBlock);
        frames += kBlock;
        if (t < 12.0)
            continue; // the loop settles
        const double now = t + 0.001;
        worstAhead =
            std::max(worstAhead, std::fabs(clock.LineAt(now + 0.1 + beat) - clock.LineAt(now + 0.1) - beat));
        worstBack =
            std::max(worstBack, std::fabs(clock.LineAt(now - 0.02) - clock.LineAt(now - 0.02 - beat) - beat));
    }
    EXPECT_LT(worstAhead, 0.0001);
    EXPECT_LT(worstBack, 0.0001);
}

TEST(DspClockTest, ReadsZeroBeforeTheFirstBlock) {
    engine::DspClock clock(kRate, kBlock);
    EXPECT_EQ(clock.Read(123.0), 0.0);
}

} // namespace
