// A script with many taps on few frames: 100,000 taps spread over 1,000 frames, all on finger 0, so
// that most of them wait behind each other in the frame builder. The run's cost must grow with the
// number of events, not with the square of the waiting list. And a script of many clocks, each with
// an event: its load must grow with the file, not with its clocks times its events.

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

void BM_ManyScriptedTaps(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    constexpr int FRAMES = 1000;
    for (auto _ : state) {
        engine::Engine engine;
        auto script = std::make_unique<engine::ScriptedInputSource>();
        for (int i = 0; i < taps; ++i)
            script->Tap(engine::ScriptedInputSource::When::AtFrame(1 + static_cast<uint64_t>(i) * FRAMES /
                                                                           static_cast<uint64_t>(taps)),
                        engine::ScriptedInputSource::Point::Pixels(100.0f, 100.0f));
        engine.AddSystem(std::make_unique<engine::InputSystem>(std::move(script)));
        for (int f = 0; f < FRAMES; ++f)
            engine.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine.FrameCount());
    }
    state.SetItemsProcessed(state.iterations() * taps);
}
BENCHMARK(BM_ManyScriptedTaps)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// {"clocks": ["c0", ...], "events": [{"c0": 1.0, "type": "tap", "u": 0.5, "v": 0.5}, ...]}
std::string ScriptOfClocks(int clocks) {
    std::string names;
    std::string events;
    for (int i = 0; i < clocks; ++i) {
        const std::string name = "\"c" + std::to_string(i) + "\"";
        names += (i > 0 ? "," : "") + name;
        events += std::string(i > 0 ? "," : "") + "{" + name + ":1.0,\"type\":\"tap\",\"u\":0.5,\"v\":0.5}";
    }
    return "{\"clocks\":[" + names + "],\"events\":[" + events + "]}";
}

// Loading, then the first frame, which orders each clock's events.
void BM_ScriptOfManyClocks(benchmark::State& state) {
    const std::string text = ScriptOfClocks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Engine engine;
        auto script = std::make_unique<engine::ScriptedInputSource>();
        script->LoadFromString(text, "bench.json");
        engine.AddSystem(std::make_unique<engine::InputSystem>(std::move(script)));
        engine.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine.FrameCount());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
// 20,000 clocks are a script of 0.8 MB, 100,000 one of 4.3 MB.
BENCHMARK(BM_ScriptOfManyClocks)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
