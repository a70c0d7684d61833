// The cost of rhythmic performance scoring: one step score over 64 taps (without and with a pause
// that splits it), and a whole level's scoring at the first level's shape (96 beats per minute, 16
// steps of 8 beats, measures of 4): every tap stamped and recorded, every measure and step scored and
// graded on the shipped scoring table.
//
//   build/bench/hg_bench_scores

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/scoring/LevelsScoringSystemHelper.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

/// A rhythm clock the benchmark sets by hand.
class ManualClock : public game::AbstractRhythmHandler {
public:
    explicit ManualClock(float beat) { BeatDuration = beat; }
    float GetRhythmElapsedTime() override { return now; }
    float GetNextBeatDelay() override { return BeatDuration; }
    float GenerateNextBeatDelay() override { return BeatDuration; }
    float now = 0.0f;
};

/// A fixed scatter around the beat, in seconds.
float Jitter(int i) {
    static const float pattern[] = {0.01f, -0.02f, 0.03f, -0.01f, 0.0f, 0.02f, -0.03f, 0.015f};
    return pattern[i % 8];
}

void BM_StepScore64Taps(benchmark::State& state) {
    const bool withPause = state.range(0) != 0;
    engine::Engine engine;
    auto* tracker =
        engine::GameObject::Create("Tracker")->AddComponent<game::BaseRhythmicPerformanceTracker>();
    ManualClock clock(0.5f);
    tracker->Configure(0.5f, 0.04f, false, &clock, nullptr);
    std::vector<float> taps;
    for (int i = 0; i < 64; ++i)
        taps.push_back(10.0f + 0.5f * static_cast<float>(i) + 0.04f + Jitter(i));
    clock.now = 42.0f;
    int score = 0;
    for (auto _ : state) {
        // Refilling the step's taps (a copy of 64 floats into kept capacity) is part of the loop.
        tracker->RecordedTaps.assign(taps.begin(), taps.end());
        if (withPause)
            tracker->PauseTimes.assign(1, 25.3f);
        score = tracker->GetPeriodRhythmicPerformanceScore(64);
        benchmark::DoNotOptimize(score);
    }
    state.SetLabel(withPause ? "split by a pause" : "one part");
}
BENCHMARK(BM_StepScore64Taps)->Arg(0)->Arg(1);

void BM_WholeLevelScoring(benchmark::State& state) {
    constexpr int kBpm = 96;
    constexpr int kBeatsPerStep = 8;
    constexpr int kSteps = 16;
    constexpr int kBeatsPerMeasure = 4;
    const float beat = 60.0f / static_cast<float>(kBpm);
    engine::Engine engine;
    auto* tracker =
        engine::GameObject::Create("Tracker")->AddComponent<game::BaseRhythmicPerformanceTracker>();
    ManualClock clock(beat);
    const auto& table = game::LevelsScoringSystemHelper::Instance();
    int total = 0;
    for (auto _ : state) {
        tracker->Configure(beat, 0.04f, false, &clock, nullptr);
        int beatIndex = 0;
        for (int step = 0; step < kSteps; ++step) {
            for (int b = 0; b < kBeatsPerStep; ++b, ++beatIndex) {
                clock.now = beat * static_cast<float>(beatIndex + 1) + 0.04f + Jitter(beatIndex);
                tracker->HandleTap();
                if ((b + 1) % kBeatsPerMeasure == 0)
                    total += table
                                 .GetPerformanceThreshold(
                                     tracker->GetShortRhythmicPerformanceScore(kBeatsPerMeasure))
                                 .ConstructionPoints;
            }
            clock.now = beat * static_cast<float>(beatIndex + 1);
            total += table.GetPerformanceThreshold(tracker->GetPeriodRhythmicPerformanceScore(kBeatsPerStep))
                         .ConstructionPoints;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["taps"] = kSteps * kBeatsPerStep;
    state.counters["scores"] = kSteps + kSteps * kBeatsPerStep / kBeatsPerMeasure;
}
BENCHMARK(BM_WholeLevelScoring);

} // namespace
