// Timing at the touch and at the sample, in real time (run under a display with the dummy audio
// driver, e.g. SDL_AUDIODRIVER=dummy xvfb-run -s "-screen 0 1280x1024x24" build/bench/hg_bench_timing):
//   - WindowTapStamps: the level scene in a window at 60 fps while another thread pushes touches at
//     known instants into SDL's queue; the error of each touch's stamp (its own instant) and of the
//     frame that noticed it (what frame stamping gives), median and 99th percentile in ms;
//   - ClickIntervals: the warm-up metronome on the sound device while the frames take 22 to 38 ms
//     (26 to 46 fps, seeded); the gaps between the clicks' onsets in the device's output, as the
//     intern schedules them on the beat's sample (/1) and as a click played on the frame of its beat
//     would fall (/0), their spread (largest less smallest) and standard deviation in ms; SDL's
//     dummy driver pulls its blocks after whole-millisecond sleeps, so its output wanders with them;
//   - ModelledDeviceClickIntervals: the same on the DSP clock of a modelled steady device whose
//     callbacks come up to 2 ms late, without a display or a driver.

#include "app/CommandLine.h"
#include "app/GameDriver.h"
#include "bench/BenchFolder.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DspClock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantClock.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/music/DoubleSourceAudioManager.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t i =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
    return values[i];
}

struct Folder : bench::BenchFolder {
    Folder() : BenchFolder("timing") {}
};

void BM_WindowTapStamps(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    game::GameDriver::RegisterContent();
    constexpr int TOUCHES = 200;
    std::vector<double> stampErrors, frameErrors;
    for (auto _ : state) {
        Folder folder;
        game::CommandLine::Result parsed =
            game::CommandLine::Parse({"--scene", "LevelScene", "--level", "0:1:Easy", "--fps", "60",
                                      "--data-dir", (folder.path / "data").string()});
        game::GameDriver driver(parsed.options);
        driver.Start();
        std::vector<double> pushedAt(TOUCHES, 0.0);
        std::atomic<int> downs{0};
        std::thread finger([&] {
            // After the level's first frames, which load and decode.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            std::mt19937 random(42);
            std::uniform_int_distribution<int> gap(40000, 90000); // microseconds
            for (int k = 0; k < TOUCHES; ++k) {
                std::this_thread::sleep_for(std::chrono::microseconds(gap(random)));
                for (Uint32 type : {static_cast<Uint32>(SDL_FINGERDOWN), static_cast<Uint32>(SDL_FINGERUP)}) {
                    SDL_Event event{};
                    event.tfinger = SDL_TouchFingerEvent{type, 0, 7, k, 0.5f, 0.6f, 0.0f, 0.0f, 1.0f, 0};
                    // The known instant is published before the push, so the frame that sees the
                    // touch finds it.
                    if (type == SDL_FINGERDOWN) {
                        pushedAt[static_cast<size_t>(k)] = engine::InstantClock::Now();
                        downs = k + 1;
                    }
                    SDL_PushEvent(&event);
                    if (type == SDL_FINGERDOWN)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });
        int seen = 0;
        const double giveUp = engine::InstantClock::Now() + 60.0;
        while (seen < TOUCHES && engine::InstantClock::Now() < giveUp && driver.Step()) {
            for (int i = 0; i < engine::Input::touchCount(); ++i) {
                const engine::Touch touch = engine::Input::GetTouch(i);
                if (touch.phase != engine::TouchPhase::Began || seen >= downs.load())
                    continue;
                const double truth = pushedAt[static_cast<size_t>(seen)];
                stampErrors.push_back(std::fabs(touch.instant - truth) * 1000.0);
                frameErrors.push_back(std::fabs(driver.engine().FrameInstant() - truth) * 1000.0);
                ++seen;
            }
        }
        finger.join();
    }
    state.counters["touches"] = static_cast<double>(stampErrors.size());
    state.counters["stamp_p50_ms"] = Percentile(stampErrors, 0.5);
    state.counters["stamp_p99_ms"] = Percentile(stampErrors, 0.99);
    state.counters["frame_p50_ms"] = Percentile(frameErrors, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frameErrors, 0.99);
}
BENCHMARK(BM_WindowTapStamps)->Iterations(1)->Unit(benchmark::kSecond);

// A click played on the frame that reaches its beat, the metronome's delay waited on the frame clock.
class FrameClicker : public engine::Component {
public:
    void Begin(game::MetronomeRhythmHandler* metronome, game::AudioManager* player, int bpm) {
        metronome->Start(bpm, 0.0f);
        StartRoutine(Clicks(metronome, player));
    }

private:
    engine::Routine Clicks(game::MetronomeRhythmHandler* metronome, game::AudioManager* player) {
        co_await engine::WaitForSeconds(metronome->GenerateNextBeatDelay());
        for (;;) {
            player->PlayMetronomeBeat();
            co_await engine::WaitForSeconds(metronome->GenerateNextBeatDelay());
        }
    }
};

void BM_ClickIntervals(benchmark::State& state) {
    const bool onTheSample = state.range(0) != 0;
    constexpr int BPM = 96;
    constexpr int CLICKS = 30;
    std::vector<double> gaps;
    for (auto _ : state) {
        engine::Engine engine;
        engine.SetInstantClock(engine::InstantClock::Now);
        engine.AddSystem(std::make_unique<engine::Addressables>());
        engine::AudioEngineSettings settings;
        settings.headless = false;
        auto* audio = engine.AddSystem(std::make_unique<engine::AudioEngine>(settings));
        if (audio->IsHeadless()) {
            state.SkipWithError("no sound device, not even SDL's dummy one");
            return;
        }
        engine::GameObject* music = engine::GameObject::Create("Music");
        auto* player = music->AddComponent<game::DoubleSourceAudioManager>();
        player->MainAudioSource = music->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = music->AddComponent<engine::AudioSource>();
        engine.Tick(1.0f / 60.0f);
        player->Init(nullptr);
        for (int i = 0; i < 600 && player->GetSecondaryAudioSource()->clip() == nullptr; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine.Tick(1.0f / 60.0f);
            player->ConfigureForTambourineMetronome();
        }
        // The device's output, kept on the audio thread without allocating there.
        std::vector<float> peaks;
        peaks.reserve(static_cast<size_t>(48000 * 40));
        // Read once the tap is taken off, which waits for the audio thread.
        audio->SetOutputTap([&](const float* interleaved, int frames) {
            for (int i = 0; i < frames && peaks.size() < peaks.capacity(); ++i)
                peaks.push_back(std::fmax(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1])));
        });
        game::MetronomeRhythmHandler metronome;
        engine::GameObject* tambourine = engine::GameObject::Create("Tambourine");
        if (onTheSample) {
            auto* intern = tambourine->AddComponent<game::InternAssistantManager>();
            intern->Init(&metronome, player, BPM);
            intern->StartPlayingTambourin(false, {});
        } else {
            tambourine->AddComponent<FrameClicker>()->Begin(&metronome, player, BPM);
        }
        std::mt19937 random(7);
        std::uniform_int_distribution<int> frameMicros(22000, 38000);
        double last = engine::InstantClock::Now();
        const double end = last + (CLICKS + 1.5) * 60.0 / BPM;
        while (last < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(frameMicros(random)));
            const double now = engine::InstantClock::Now();
            engine.Tick(static_cast<float>(now - last));
            last = now;
        }
        audio->SetOutputTap({});
        int64_t lastLoud = -4800;
        int64_t previous = -1;
        for (int64_t i = 0; i < static_cast<int64_t>(peaks.size()); ++i) {
            if (peaks[static_cast<size_t>(i)] < 0.01f)
                continue;
            if (i - lastLoud >= 4800) {
                if (previous >= 0)
                    gaps.push_back(static_cast<double>(i - previous) * 1000.0 / audio->OutputSampleRate());
                previous = i;
            }
            lastLoud = i;
        }
    }
    double mean = 0.0;
    for (double g : gaps)
        mean += g / static_cast<double>(std::max<size_t>(1, gaps.size()));
    double variance = 0.0;
    for (double g : gaps)
        variance += (g - mean) * (g - mean) / static_cast<double>(std::max<size_t>(1, gaps.size()));
    state.counters["gaps"] = static_cast<double>(gaps.size());
    state.counters["gap_mean_ms"] = mean;
    state.counters["gap_min_ms"] = gaps.empty() ? 0.0 : *std::min_element(gaps.begin(), gaps.end());
    state.counters["gap_max_ms"] = gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end());
    state.counters["spread_ms"] = state.counters["gap_max_ms"] - state.counters["gap_min_ms"];
    state.counters["stddev_ms"] = std::sqrt(variance);
}
BENCHMARK(BM_ClickIntervals)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The same clicks on a modelled device: steady blocks of 256 frames at 48 kHz whose callbacks come
// up to 2 ms late, frames of 22 to 38 ms, a 96 beats-per-minute metronome on real time. A click
// played on the frame starts at the DSP clock read then (/0); a scheduled one at the DSP clock's
// line at its beat's instant, read a tenth of a second ahead (/1). A steady device plays each
// sample at its own time, so the gaps between the start samples are the gaps heard.
void BM_ModelledDeviceClickIntervals(benchmark::State& state) {
    const bool onTheSample = state.range(0) != 0;
    constexpr int RATE = 48000;
    constexpr int BLOCK = 256;
    const double block = static_cast<double>(BLOCK) / RATE;
    const double beat = 60.0 / 96.0;
    std::vector<double> gaps;
    for (auto _ : state) {
        engine::DspClock clock(RATE, BLOCK);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> late(0.0, 0.002);
        std::uniform_real_distribution<double> frameLength(0.022, 0.038);
        double nextBlock = 100.0;
        int64_t mixed = 0;
        double frame = 100.0;
        double nextBeat = 103.0; // after the loop has settled
        int64_t previous = -1;
        while (gaps.size() < 200) {
            frame += frameLength(random);
            while (nextBlock <= frame) {
                clock.OnBlock(nextBlock + late(random), mixed, BLOCK);
                mixed += BLOCK;
                nextBlock += block;
            }
            int64_t start = -1;
            if (onTheSample && frame >= nextBeat - 0.1)
                start = std::llround(clock.LineAt(nextBeat) * RATE);
            if (!onTheSample && frame >= nextBeat)
                start = std::max<int64_t>(std::llround(clock.Read(frame) * RATE),
                                          mixed); // not before the next block
            if (start < 0)
                continue;
            if (previous >= 0)
                gaps.push_back(static_cast<double>(start - previous) * 1000.0 / RATE);
            previous = start;
            nextBeat += beat;
        }
    }
    const auto [low, high] = std::minmax_element(gaps.begin(), gaps.end());
    state.counters["gaps"] = static_cast<double>(gaps.size());
    state.counters["gap_min_ms"] = *low;
    state.counters["gap_max_ms"] = *high;
    state.counters["spread_ms"] = *high - *low;
}
BENCHMARK(BM_ModelledDeviceClickIntervals)->Arg(0)->Arg(1)->Iterations(1);

} // namespace
