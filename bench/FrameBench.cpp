// Cost of one headless frame for a scene of N objects, each with one updating component, one
// running routine and one tween; the same with only one of the three, to see which walk costs
// what; and the cost of destroying N such objects at the end of a frame.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// Carries two of the three per-frame loads, an update and a routine; the third, the tween, is
// attached by Populate.
class Spinner : public engine::Component {
public:
    void OnStart() override { StartRoutine(Count()); }
    void OnUpdate() override { angle += 1.0f; }
    engine::Routine Count() {
        for (;;) {
            // The loop has no exit, so the co_await is what hands control back; each resume adds
            // one tick and suspends again until the next frame.
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    float angle = 0.0f;
    int ticks = 0;
};

class Updater : public engine::Component {
public:
    void OnUpdate() override { angle += 1.0f; }
    float angle = 0.0f;
};

// The routine half of Spinner without OnUpdate, so its frames show the cost of resuming routines
// apart from updates.
class Counter : public engine::Component {
public:
    void OnStart() override { StartRoutine(Count()); }
    engine::Routine Count() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    int ticks = 0;
};

// Create takes no engine, so the caller must have built one first. The returned pointers are for
// later Destroy calls, not ownership.
std::vector<engine::GameObject*> Populate(int n) {
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        go->AddComponent<Spinner>();
        // One pass lasts a second, about 60 ticks of 1/60 s; looping without end keeps the tween
        // at work however many frames are timed.
        engine::Tweens::MoveLocal(go->transform(), {1.0f, 1.0f, 0.0f}, 1.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo);
        objects.push_back(go);
    }
    return objects;
}

void BM_HeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::TweenRunner>());
    const int n = static_cast<int>(state.range(0));
    Populate(n);
    // An untimed first frame keeps one-off start-up work out of the measured loop.
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    // The inverted rate is time / (frames * n), in seconds: 50 us per frame with 1000 objects
    // gives 5e-8, printed as 50n.
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

enum class Only { Updates, Routines, Tweens };

// Each object gets a single load, chosen by the value bound at registration; the tween case adds
// no component at all.
void BM_HeadlessFrameOnly(benchmark::State& state, Only only) {
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::TweenRunner>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        if (only == Only::Updates)
            go->AddComponent<Updater>();
        else if (only == Only::Routines)
            go->AddComponent<Counter>();
        else
            engine::Tweens::MoveLocal(go->transform(), {1.0f, 1.0f, 0.0f}, 1.0f)
                ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The frame that destroys every object, timed alone; building the scene is not counted.
void BM_DestroyObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Destroyed objects cannot be reused, so every iteration builds a fresh engine and scene
        // before the clock starts.
        engine::Engine engine;
        engine.AddSystem(std::make_unique<engine::TweenRunner>());
        std::vector<engine::GameObject*> objects = Populate(n);
        engine.Tick(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        for (engine::GameObject* go : objects)
            engine::Destroy(go);
        engine.Tick(1.0f / 60.0f);
        // Covers the Destroy calls and the whole tick after them. The registration's UseManualTime
        // makes this the reported time.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMicrosecond);
// Range takes both ends plus the powers of 100 between them: 1000, 10000 and 100000.
BENCHMARK_CAPTURE(BM_HeadlessFrameOnly, updates, Only::Updates)
    ->RangeMultiplier(100)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeadlessFrameOnly, routines, Only::Routines)
    ->RangeMultiplier(100)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeadlessFrameOnly, tweens, Only::Tweens)
    ->RangeMultiplier(100)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond);
// The count is fixed at three because scene building is untimed, and a count chosen from the
// manual time alone could make the run very long.
BENCHMARK(BM_DestroyObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
