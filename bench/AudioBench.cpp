// The audio path's two numbers: the CPU time to mix 10 s of 48 kHz stereo with 32 voices, each on its
// own object through a filter (goal: well under 50 ms, 200 times faster than real time); and, in a
// window run on SDL's dummy audio driver, how far the music clock strays from a straight line over
// 10 s (goal: under 0.5 ms; a clock that stepped once per 256-frame block would stray about 2.7 ms).
//
//   build/bench/hg_bench_audio --benchmark_filter=Render      the mix
//   build/bench/hg_bench_audio --benchmark_filter=Jitter      the clock (10 s of real time)
// HG_JITTER_DUMP=file.txt writes the clock samples (real time, music clock, frames mixed / rate).

#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rhythm/music/DoubleSourceAudioManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 48000;

std::shared_ptr<engine::AudioClip> Tone(double hz, int frames) {
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<size_t>(i)] =
            0.02f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return engine::AudioClip::Create("Tone", std::move(d), 1, kRate);
}

// Arg 0: every voice through a low-pass biquad. Arg 1: the filters in turn (low-pass, high-pass,
// chorus, echo, reverb), the heavier mix.
void BM_Render10sOf32FilteredVoices(benchmark::State& state) {
    engine::Engine engine;
    auto* audio = engine.AddSystem(std::make_unique<engine::AudioEngine>());
    const bool mixed = state.range(0) == 1;
    for (int v = 0; v < 32; ++v) {
        engine::GameObject* go = engine::GameObject::Create("Voice");
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetClip(Tone(110.0 * (1 + v % 8), kRate)); // one second, looping
        source->SetLoop(true);
        switch (mixed ? v % 5 : 0) {
        case 0:
            go->AddComponent<engine::AudioLowPassFilter>()->SetCutoffFrequency(800.0f);
            break;
        case 1:
            go->AddComponent<engine::AudioHighPassFilter>()->SetCutoffFrequency(1000.0f);
            break;
        case 2:
            go->AddComponent<engine::AudioChorusFilter>();
            break;
        case 3:
            go->AddComponent<engine::AudioEchoFilter>();
            break;
        default:
            go->AddComponent<engine::AudioReverbFilter>();
            break;
        }
        source->Play();
    }
    std::vector<float> block(2 * 256);
    for (auto _ : state) {
        for (int done = 0; done < 10 * kRate; done += 256)
            audio->Render(block.data(), 256);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(10.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Residuals of the music clock against the least-squares line through (real time, clock).
void BM_MusicClockJitterInAWindowRun(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        engine::Engine engine;
        engine::AudioEngineSettings settings;
        settings.headless = false;
        auto* audio = engine.AddSystem(std::make_unique<engine::AudioEngine>(settings));
        engine::GameObject* go = engine::GameObject::Create("Music");
        auto* player = go->AddComponent<game::DoubleSourceAudioManager>();
        player->MainAudioSource = go->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = go->AddComponent<engine::AudioSource>();
        player->MainAudioSource->SetClip(Tone(220.0, 12 * kRate));
        player->StartPreparedMusic();

        using Clock = std::chrono::steady_clock;
        std::vector<double> t, clock, block;
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            clock.push_back(player->GetElapsedTime());
            block.push_back(static_cast<double>(audio->FramesMixed()) / audio->OutputSampleRate());
            std::this_thread::sleep_for(std::chrono::microseconds(700));
        }
        auto residuals = [&](const std::vector<double>& y, double& rms, double& worst, double& backwards) {
            // Skip the first half second, while the device settles.
            size_t first = 0;
            while (first < t.size() && t[first] < 0.5)
                ++first;
            const double n = static_cast<double>(t.size() - first);
            double st = 0, sy = 0, stt = 0, sty = 0;
            for (size_t i = first; i < t.size(); ++i) {
                st += t[i];
                sy += y[i];
                stt += t[i] * t[i];
                sty += t[i] * y[i];
            }
            const double slope = (n * sty - st * sy) / (n * stt - st * st);
            const double intercept = (sy - slope * st) / n;
            double sum = 0.0;
            worst = 0.0;
            backwards = 0.0;
            for (size_t i = first; i < t.size(); ++i) {
                const double r = y[i] - (slope * t[i] + intercept);
                sum += r * r;
                worst = std::max(worst, std::fabs(r));
                if (i > first && y[i] < y[i - 1])
                    backwards = std::max(backwards, y[i - 1] - y[i]);
            }
            rms = std::sqrt(sum / n);
        };
        if (const char* dump = std::getenv("HG_JITTER_DUMP")) {
            FILE* f = std::fopen(dump, "w");
            for (size_t i = 0; i < t.size(); ++i)
                std::fprintf(f, "%.6f %.6f %.6f\n", t[i], clock[i], block[i]);
            std::fclose(f);
        }
        // Against a line through the samples of the surrounding 0.2 s only: what is left is the clock's
        // own roughness, without the device's slow wander (a loaded machine delays its audio thread).
        auto localRms = [&](const std::vector<double>& y) {
            double sum = 0.0;
            int count = 0;
            for (size_t i = 0; i < t.size(); ++i) {
                if (t[i] < 0.6 || t[i] > t.back() - 0.1)
                    continue;
                double st = 0, sy = 0, stt = 0, sty = 0, n = 0;
                for (size_t j = i; j-- > 0 && t[j] > t[i] - 0.1;) {
                    st += t[j], sy += y[j], stt += t[j] * t[j], sty += t[j] * y[j], n += 1;
                }
                for (size_t j = i; j < t.size() && t[j] < t[i] + 0.1; ++j) {
                    st += t[j], sy += y[j], stt += t[j] * t[j], sty += t[j] * y[j], n += 1;
                }
                const double slope = (n * sty - st * sy) / (n * stt - st * st);
                const double r = y[i] - (slope * t[i] + (sy - slope * st) / n);
                sum += r * r;
                ++count;
            }
            return count > 0 ? std::sqrt(sum / count) : 0.0;
        };
        state.counters["clock_local_rms_ms"] = localRms(clock) * 1000.0;
        state.counters["block_clock_local_rms_ms"] = localRms(block) * 1000.0;
        double rms, worst, backwards, blockRms, blockWorst, blockBackwards;
        residuals(clock, rms, worst, backwards);
        residuals(block, blockRms, blockWorst, blockBackwards);
        state.counters["samples"] = static_cast<double>(t.size());
        state.counters["block_frames"] = audio->BufferLength();
        state.counters["clock_jitter_rms_ms"] = rms * 1000.0;
        state.counters["clock_jitter_max_ms"] = worst * 1000.0;
        state.counters["clock_backwards_ms"] = backwards * 1000.0;
        state.counters["block_clock_rms_ms"] = blockRms * 1000.0;
        state.counters["block_clock_max_ms"] = blockWorst * 1000.0;
        state.counters["headless"] = audio->IsHeadless() ? 1 : 0;
    }
}

} // namespace

BENCHMARK(BM_Render10sOf32FilteredVoices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicClockJitterInAWindowRun)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
