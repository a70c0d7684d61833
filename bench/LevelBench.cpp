// Whole-level benchmarks: a headless level from the scene's load to its recap, as a multiple of real
// time and with the process's peak memory; and, in a window (540 x 960, e.g. under xvfb-run with
// SDL_AUDIODRIVER=dummy), the CPU time of each frame during play, whose 99th percentile is reported,
// with the whole process's CPU per frame (a GPU driver that rasterises in threads of its own) and the
// level camera's commands drawn from its layer cache per frame. Both report the wall time from the
// driver's creation to the end of its first frame. SDL_RENDER_DRIVER=software measures SDL's software
// renderer in the window, SDL_RENDER_DRIVER=opengl the OpenGL one even on a driver that rasterises on
// the processor (which the game otherwise leaves for the software renderer).
//
//   build/bench/hg_bench_level --benchmark_filter=Headless
//   SDL_AUDIODRIVER=dummy xvfb-run -s "-screen 0 1280x1024x24" build/bench/hg_bench_level
//   --benchmark_filter=Window

#include "app/CommandLine.h"
#include "app/GameDriver.h"
#include "bench/BenchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Renderer.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "level/manager/LevelManager.h"
#include "level/manager/LevelScenes.h"
#include "tests/support/RibbonCutter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using game::AbstractPlayableManager;

constexpr const char* LEVEL = "0:1:Easy";
constexpr const char* LEVEL_NAME = "Level_01";

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

/// A player tapping every beat of the warm-up and of the music.
std::filesystem::path WriteOnBeatScript(const std::filesystem::path& folder) {
    double beat = 0.6;
    int beats = 0;
    {
        engine::Engine scratch;
        game::PlayableConfig config =
            game::PlayableConfigLoader::Instance().GetPlayableConfig<game::LevelDescription>(
                LEVEL_NAME, game::Difficulty::Easy);
        const game::RhythmConfig& rhythm = config.PlayableDescription->RhythmConfig;
        beat = 60.0 / rhythm.BeatsPerMinute;
        beats = rhythm.NumberOfSteps * rhythm.NumberOfBeatsInStep;
    }
    nlohmann::json events = nlohmann::json::array();
    for (int k = 1; k <= 32; ++k)
        events.push_back({{"training", k * beat - 1e-4}, {"type", "tap"}, {"u", 0.5}, {"v", 0.5}});
    for (int k = 1; k < beats; ++k)
        events.push_back({{"music", k * beat - 1e-4}, {"type", "tap"}, {"u", 0.5}, {"v", 0.5}});
    const std::filesystem::path script = folder / "player.json";
    std::ofstream(script) << nlohmann::json{{"clocks", {"music", "training"}}, {"events", events}}.dump();
    return script;
}

game::LevelManager* FindLevelManager() {
    for (engine::GameObject* root : engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects())
        if (root->name() == game::LevelScenes::CONTROLLER)
            return root->GetComponent<game::LevelManager>();
    return nullptr;
}

struct Folder : bench::BenchFolder {
    Folder() : BenchFolder("level") {}
};

game::LaunchOptions Options(const Folder& folder, bool headless) {
    // The games platform's sign-in question would hold the won level before its recap.
    setenv("HALLOWGRIT_GAMES_PLATFORM", "off", 0);
    std::vector<std::string> args{"--scene",        "LevelScene",
                                  "--level",        LEVEL,
                                  "--data-dir",     (folder.path / "data").string(),
                                  "--input-script", WriteOnBeatScript(folder.path).string()};
    if (headless)
        args.push_back("--headless");
    return game::CommandLine::Parse(args).options;
}

void BM_WholeLevelHeadless(benchmark::State& state) {
    game::GameDriver::RegisterContent();
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    uint64_t frames = 0;
    bool won = false;
    double firstFrame = 0.0;
    for (auto _ : state) {
        Folder folder;
        const double created = WallSeconds();
        game::GameDriver driver(Options(folder, true));
        const double start = WallSeconds();
        driver.Start();
        uint64_t recapFrame = 0;
        bool first = true;
        // The won level's ceremony waits for the player to cut the ribbon.
        game::testing::RibbonCutter cutter;
        // Looked up once: the walk over the scene's roots is the benchmark's own cost, not the game's.
        engine::Handle<game::LevelManager> found;
        while (driver.Step()) {
            if (first) {
                firstFrame += WallSeconds() - created;
                first = false;
            }
            if (found.Get() == nullptr)
                found = engine::Handle<game::LevelManager>(FindLevelManager());
            game::LevelManager* manager = found.Get();
            if (manager == nullptr)
                break;
            if (engine::GameObject* ceremony = manager->LevelCelebrationManagerGameObject.Get())
                cutter.Step(ceremony->GetComponent<game::LevelCelebrationManager>());
            if (manager->HasGoneToScoreScreen() && recapFrame == 0)
                recapFrame = driver.engine().FrameCount();
            // Until the recap has slid in.
            if (recapFrame != 0 && driver.engine().FrameCount() > recapFrame + 240)
                break;
            won = manager->GetCurrentState() == AbstractPlayableManager::State::DONE_WON;
            if (driver.engine().FrameCount() > 60 * 300)
                break;
        }
        wallSeconds += WallSeconds() - start;
        frames += driver.engine().FrameCount();
        gameSeconds += static_cast<double>(driver.engine().FrameCount()) / 60.0;
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["first_frame_ms"] = firstFrame * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = PeakMemoryMegabytes();
    state.counters["won"] = won ? 1.0 : 0.0;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_WindowFrameCpuDuringPlay(benchmark::State& state) {
    game::GameDriver::RegisterContent();
    // Frames of play measured: 20 s at 60 frames per second.
    constexpr size_t PLAY_FRAMES = 20 * 60;
    std::vector<double> cpu;
    cpu.reserve(PLAY_FRAMES);
    double processCpu = 0.0;
    double firstFrame = 0.0;
    double cachedCommands = 0.0;
    size_t rebuilds = 0;
    for (auto _ : state) {
        Folder folder;
        const double created = WallSeconds();
        std::unique_ptr<game::GameDriver> driver;
        try {
            driver = std::make_unique<game::GameDriver>(Options(folder, false));
            driver->Start();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        const double limit = WallSeconds() + 120.0;
        bool first = true;
        while (cpu.size() < PLAY_FRAMES && WallSeconds() < limit) {
            const double before = ThreadCpuSeconds();
            const double processBefore = ProcessCpuSeconds();
            if (!driver->Step())
                break;
            const double spent = ThreadCpuSeconds() - before;
            if (first) {
                firstFrame = WallSeconds() - created;
                first = false;
            }
            game::LevelManager* manager = FindLevelManager();
            if (manager != nullptr && manager->GetCurrentState() == AbstractPlayableManager::State::PLAYING) {
                cpu.push_back(spent);
                processCpu += ProcessCpuSeconds() - processBefore;
                engine::Renderer* renderer = engine::Renderer::Instance();
                engine::Camera* camera = engine::Camera::main();
                const engine::LayerCache* cache =
                    renderer != nullptr && camera != nullptr ? renderer->layerCache(*camera) : nullptr;
                if (cache != nullptr) {
                    cachedCommands += static_cast<double>(cache->cachedLastFrame());
                    rebuilds = cache->rebuilds();
                }
            }
        }
    }
    if (cpu.empty()) {
        state.SkipWithError("play never started");
        return;
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["p99_ms"] = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)] * 1000.0;
    state.counters["p50_ms"] = cpu[cpu.size() / 2] * 1000.0;
    state.counters["max_ms"] = cpu.back() * 1000.0;
    state.counters["play_frames"] = static_cast<double>(cpu.size());
    state.counters["process_ms"] = processCpu * 1000.0 / static_cast<double>(cpu.size());
    state.counters["first_frame_ms"] = firstFrame * 1000.0;
    state.counters["peak_MB"] = PeakMemoryMegabytes();
    // Commands of the level camera's frame copied from its cache, on average.
    state.counters["cached_cmds"] = cachedCommands / static_cast<double>(cpu.size());
    // Times the level camera's cache was drawn anew, from the start to the end of the frames measured.
    state.counters["rebuilds"] = static_cast<double>(rebuilds);
}
BENCHMARK(BM_WindowFrameCpuDuringPlay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
