// Cost of one headless frame for a scene of N objects, each with one updating component, one
// running routine and one tween.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    void OnStart() override { StartRoutine(Count()); }
    void OnUpdate() override { angle += 1.0f; }
    engine::Routine Count() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    float angle = 0.0f;
    int ticks = 0;
};

void BM_HeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::TweenRunner>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        go->AddComponent<Spinner>();
        engine::Tweens::MoveLocal(go->transform(), {1.0f, 1.0f, 0.0f}, 1.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
