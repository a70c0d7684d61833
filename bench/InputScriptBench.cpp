// A script with many taps on few frames: 100,000 taps spread over 1,000 frames, all on finger 0, so
// that most of them wait behind each other in the frame builder. The run's cost must grow with the
// number of events, not with the square of the waiting list.

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

#include <benchmark/benchmark.h>
#include <memory>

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

} // namespace
