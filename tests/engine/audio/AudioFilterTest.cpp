/*
 * Plays short test clips through an audio source with filter components attached, then checks the
 * samples the engine renders. Expected values come from closed formulas, from decibel ratios
 * between windows, or from running the DSP classes directly on the same signal. Rendered buffers
 * are interleaved stereo, so frame i has its left sample at 2 * i. The limiter gets tests of its
 * own as well, among them a bit-for-bit comparison with a simple reference loop. Several tests
 * play more than once in one engine and clear the earlier object or filter first, since leftover
 * sound would spoil the next measurement.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/ChorusDsp.h"
#include "engine/audio/EchoDsp.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace audiotest;
using engine::AudioSource;

namespace {

class AudioFilterTest : public AudioTest {
protected:
    // Gain in dB the object's filters give a looping sine, measured after the filter has settled.
    double GainDb(double hz, const std::function<void(engine::GameObject&)>& addFilters) {
        AudioSource* source = MakeSource(Sine(hz, 0.1f, kRate), "Filtered");
        addFilters(source->gameObject());
        source->SetLoop(true);
        source->Play();
        // Half a second is rendered but only the last 0.4 s is measured, so the filter's start-up
        // transient stays out of the result. That window holds whole cycles of the frequencies
        // used here, for example 80 at 200 Hz.
        const auto out = Render(kRate / 2);
        // The source loops, so if it stayed alive it would add to the next GainDb measurement in
        // the same test.
        engine::Destroy(&source->gameObject());
        engine.Tick(0.0f);
        // A sine of amplitude 0.1 has an RMS of 0.1 / sqrt(2), about 0.0707, so an unchanged
        // signal gives a ratio of 1 and 0 dB.
        return Db(Rms(out, kRate / 10, kRate / 2) / (0.1 / std::sqrt(2.0)));
    }
    static void LowPass800(engine::GameObject& go) {
        auto* f = go.AddComponent<engine::AudioLowPassFilter>();
        f->SetCutoffFrequency(800.0f);
        f->SetLowpassResonanceQ(1.0f);
    }
    static void HighPass1000(engine::GameObject& go) {
        auto* f = go.AddComponent<engine::AudioHighPassFilter>();
        f->SetCutoffFrequency(1000.0f);
        // The resonance is given in linear terms: 6 means a gain of 6 at the cutoff, and 20 *
        // log10(6) is the 15.6 dB the high-pass test expects at 1000 Hz.
        f->SetHighpassResonanceQ(6.0f);
    }
};

TEST_F(AudioFilterTest, LowPassPassesLowAndCutsHigh) {
    EXPECT_NEAR(GainDb(200.0, LowPass800), 0.0, 1.0);
    EXPECT_LT(GainDb(5000.0, LowPass800), -20.0);
}

TEST_F(AudioFilterTest, HighPassPassesHighAndCutsLow) {
    EXPECT_NEAR(GainDb(5000.0, HighPass1000), 0.0, 1.5);
    EXPECT_LT(GainDb(200.0, HighPass1000), -20.0);
    // Q 6 rings at the cutoff: about 15 dB up.
    EXPECT_NEAR(GainDb(1000.0, HighPass1000), 15.6, 1.0);
}

TEST_F(AudioFilterTest, WithoutFiltersTheMeasureIsFlat) {
    // The baseline for the other gain tests: with an empty callback, playback and measurement
    // together may shift the level by no more than 0.05 dB.
    EXPECT_NEAR(GainDb(5000.0, [](engine::GameObject&) {}), 0.0, 0.05);
}

TEST_F(AudioFilterTest, EchoRepeatsAtTheDelay) {
    AudioSource* source = MakeSource(Impulse(0.5f));
    auto* echo = source->gameObject().AddComponent<engine::AudioEchoFilter>();
    echo->SetDelay(100.0f);
    echo->SetDecayRatio(0.7f);
    echo->SetWetMix(0.8f);
    echo->SetDryMix(0.8f);
    source->Play();
    const auto out = Render(kRate / 2);
    const int d = kRate / 10;
    // Every frame is checked, so stray output between the repeats fails too. With d = 4800 the
    // values are 0.4 at frame 0, 0.4 at 4800, 0.28 at 9600, 0.196 at 14400 and 0.1372 at 19200.
    for (int i = 0; i < kRate / 2; ++i) {
        float expected = 0.0f;
        if (i == 0)
            expected = 0.8f * 0.5f;
        // The exponent is i / d - 1 because the first repeat is scaled by the wet mix alone; the
        // decay ratio applies from the second repeat on.
        if (i > 0 && i % d == 0)
            expected = 0.8f * 0.5f * std::pow(0.7f, static_cast<float>(i / d - 1));
        ASSERT_NEAR(out[2 * i], expected, 1e-6) << "frame " << i;
    }
}

TEST_F(AudioFilterTest, ChorusTapReadsTheInputAtItsDelay) {
    AudioSource* source = MakeSource(Impulse(0.5f));
    auto* chorus = source->gameObject().AddComponent<engine::AudioChorusFilter>();
    chorus->SetDryMix(0.0f);
    chorus->SetWetMix1(1.0f);
    chorus->SetWetMix2(0.0f);
    chorus->SetWetMix3(0.0f);
    chorus->SetDelay(80.0f);
    // Zero depth stops the sweep, so the tap stays at exactly 80 ms, which is 3840 frames at 48
    // kHz. Dry and the other taps are muted, so the first non-zero frame can only come from tap 1.
    chorus->SetDepth(0.0f);
    source->Play();
    const auto out = Render(kRate / 5);
    EXPECT_EQ(FirstNonZero(out), 3840);
    EXPECT_FLOAT_EQ(out[2 * 3840], 0.5f);
}

TEST_F(AudioFilterTest, ChorusTapsSweepTheirDelays) {
    // Tap k reads at delay * (1 + depth / 2 * sin(2 pi (rate t + k / 3) + right * pi / 2)): an impulse
    // comes out of the second tap where t = delay(t).
    const double delay = 0.040, depth = 0.5, rate = 2.0;
    // Solves t = delay(t) by repeated substitution. Each step shrinks the error to at most 0.04 *
    // 0.25 * 2 pi * 2, about 0.13 of what it was, so 50 rounds are ample. The impulse enters at
    // time 0, so its arrival time equals the delay in force at that moment. The results are about
    // frame 2144 on the left and 1536 on the right.
    auto arrival = [&](int channel) {
        double t = delay;
        for (int i = 0; i < 50; ++i)
            t = delay *
                (1.0 +
                 depth / 2.0 * std::sin(2.0 * std::numbers::pi * (rate * t + 1.0 / 3.0 + 0.25 * channel)));
        return t * kRate;
    };
    AudioSource* source = MakeSource(Impulse(0.5f));
    auto* chorus = source->gameObject().AddComponent<engine::AudioChorusFilter>();
    chorus->SetDryMix(0.0f);
    chorus->SetWetMix1(0.0f);
    chorus->SetWetMix2(1.0f);
    chorus->SetWetMix3(0.0f);
    chorus->SetDelay(40.0f);
    chorus->SetDepth(0.5f);
    chorus->SetRate(2.0f);
    source->Play();
    // 4800 frames leave room for the longest possible delay, 40 ms * 1.25 = 50 ms or 2400 frames.
    const auto out = Render(kRate / 10);
    for (int ch = 0; ch < 2; ++ch) {
        // Searches for the largest magnitude, not the first non-zero sample, and allows two frames
        // of error, so an impulse spread over neighbouring frames is still located.
        int peakAt = 0;
        for (int i = 0; i < kRate / 10; ++i)
            if (std::fabs(out[2 * i + ch]) > std::fabs(out[2 * peakAt + ch]))
                peakAt = i;
        EXPECT_NEAR(peakAt, arrival(ch), 2.0) << "channel " << ch;
    }
    EXPECT_GT(std::fabs(arrival(0) - arrival(1)), 100.0); // the sides differ, for width
}

TEST_F(AudioFilterTest, ReverbDecayFollowsDecayTime) {
    // Plays an impulse and returns how many dB the reverb tail falls between a window at 0.1 to
    // 0.3 s and one at 0.9 to 1.1 s. The object is destroyed at the end so that the tail of one
    // call does not leak into the next.
    auto tailDrop = [&](float decaySeconds) {
        AudioSource* source = MakeSource(Impulse(0.5f), "Room");
        auto* reverb = source->gameObject().AddComponent<engine::AudioReverbFilter>();
        // The enemy's reverb settings.
        reverb->SetDryLevel(-6000.0f);
        reverb->SetRoom(0.0f);
        reverb->SetRoomHF(0.0f);
        reverb->SetRoomLF(0.0f);
        reverb->SetDecayTime(decaySeconds);
        reverb->SetDecayHFRatio(1.0f);
        reverb->SetReflectionsLevel(-1000.0f);
        reverb->SetReflectionsDelay(0.0f);
        reverb->SetReverbLevel(500.0f);
        reverb->SetReverbDelay(0.0f);
        reverb->SetHFReference(5000.0f);
        reverb->SetLFReference(250.0f);
        reverb->SetDiffusion(100.0f);
        reverb->SetDensity(20.0f);
        source->Play();
        const auto out = Render(kRate * 3 / 2);
        engine::Destroy(&source->gameObject());
        engine.Tick(0.0f);
        const double early = Rms(out, kRate / 10, kRate * 3 / 10);
        const double late = Rms(out, kRate * 9 / 10, kRate * 11 / 10);
        // The early level is the divisor below, so a silent tail must be reported here. This is
        // EXPECT because GoogleTest's ASSERT macros need a function returning void, and this
        // lambda returns a double.
        EXPECT_GT(early, 1e-4);
        return Db(late / early);
    };
    // 60 dB per decay time; the windows are 0.8 s apart.
    EXPECT_NEAR(tailDrop(2.0f), -24.0, 6.0);
    // The expected drop is 60 * 0.8 / decay time: 24 dB for 2 s and 48 dB for 1 s. The faster
    // decay gets a wider tolerance.
    EXPECT_NEAR(tailDrop(1.0f), -48.0, 10.0);
}

TEST_F(AudioFilterTest, ReverbWithTheRoomOffIsTheDrySignal) {
    AudioSource* source = MakeSource(Sine(300.0, 0.2f, kRate), "Dry");
    auto* reverb = source->gameObject().AddComponent<engine::AudioReverbFilter>();
    reverb->SetRoom(-10000.0f);
    reverb->SetDryLevel(0.0f);
    source->Play();
    const auto out = Render(4800);
    // A step of 37 shares no factor with the sine's 160-frame period, so the samples checked fall
    // on many different phases of the wave.
    for (int i = 0; i < 4800; i += 37)
        ASSERT_NEAR(out[2 * i], source->clip()->data()[i], 1e-4) << i;
}

// Chorus then echo differs from echo then chorus (the chorus moves with time), so the output shows
// which order the chain ran in.
class FilterOrderTest : public AudioFilterTest {
protected:
    // Half a second, 24000 frames, is long enough for the 100 ms echo to repeat several times
    // after the burst, so differences in the tail count too.
    static constexpr int kFrames = kRate / 2;

    // The generator starts from a fixed seed, so each call returns the same samples and the engine
    // and Offline work on identical input. x >> 8 is a 24-bit number, which maps to -1 up to just
    // under 1 and then to about ±0.02. That keeps the signal quiet enough, even after both filters
    // add their copies, for the engine's limiter to leave it alone; Offline has no limiter.
    std::shared_ptr<engine::AudioClip> Burst() {
        std::vector<float> d(2000);
        uint32_t x = 12345;
        for (auto& v : d) {
            x = x * 1664525u + 1013904223u;
            v = 0.02f * (static_cast<float>(x >> 8) / 8388608.0f - 1.0f);
        }
        return engine::AudioClip::Create("Burst", d, 1, kRate);
    }
    // The component and DSP overloads must set the same values. If one pair drifts apart, the
    // offline result is no longer a reference for the engine's output.
    static void SetChorus(engine::AudioChorusFilter* c) {
        c->SetDryMix(0.8f), c->SetWetMix1(0.8f), c->SetWetMix2(0.8f), c->SetWetMix3(0.8f);
        c->SetDelay(80.0f), c->SetRate(0.8f), c->SetDepth(0.9f);
    }
    static void SetChorus(engine::ChorusDsp& c) {
        c.dryMix = 0.8f, c.wetMix1 = 0.8f, c.wetMix2 = 0.8f, c.wetMix3 = 0.8f;
        c.delayMs = 80.0f, c.rateHz = 0.8f, c.depth = 0.9f;
    }
    static void SetEcho(engine::AudioEchoFilter* e) {
        e->SetDelay(100.0f), e->SetDecayRatio(0.7f), e->SetWetMix(0.8f), e->SetDryMix(0.8f);
    }
    static void SetEcho(engine::EchoDsp& e) {
        e.delayMs = 100.0f, e.decayRatio = 0.7f, e.wetMix = 0.8f, e.dryMix = 0.8f;
    }

    // The burst through the given processors, in 256-frame blocks as the mixer runs them.
    std::vector<float> Offline(const std::vector<engine::AudioFilterDsp*>& chain) {
        auto clip = Burst();
        // The buffer is zeroed over its full length, so after the 2000-frame burst the processors
        // are fed silence and their tails are recorded.
        std::vector<float> buf(static_cast<size_t>(kFrames) * 2, 0.0f);
        for (int i = 0; i < clip->samples(); ++i)
            buf[2 * i] = buf[2 * i + 1] = clip->data()[i];
        // The processors keep their state from block to block. 24000 is not a multiple of 256, so
        // the last block has 192 frames.
        for (int at = 0; at < kFrames; at += 256)
            for (auto* dsp : chain)
                dsp->Process(buf.data() + 2 * at, std::min(256, kFrames - at));
        return buf;
    }

    // Compares both channels over the length of a, so b must be at least as long. The callers pass
    // buffers of kFrames stereo frames.
    static double MaxDiff(const std::vector<float>& a, const std::vector<float>& b) {
        double m = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            m = std::max(m, static_cast<double>(std::fabs(a[i] - b[i])));
        return m;
    }
};

TEST_F(FilterOrderTest, FiltersRunInTheOrderTheyWereAdded) {
    engine::ChorusDsp chorus(kRate), chorus2(kRate);
    engine::EchoDsp echo(kRate), echo2(kRate);
    // Each order gets its own pair of processors, because delay lines and sweep positions left
    // from the first run would change the second.
    SetChorus(chorus), SetChorus(chorus2), SetEcho(echo), SetEcho(echo2);
    const auto chorusFirst = Offline({&chorus, &echo});
    const auto echoFirst = Offline({&echo2, &chorus2});
    ASSERT_GT(MaxDiff(chorusFirst, echoFirst), 1e-3); // the case shows the order

    AudioSource* a = MakeSource(Burst(), "ChorusFirst");
    SetChorus(a->gameObject().AddComponent<engine::AudioChorusFilter>());
    SetEcho(a->gameObject().AddComponent<engine::AudioEchoFilter>());
    a->Play();
    EXPECT_LT(MaxDiff(Render(kFrames), chorusFirst), 1e-6);
    // The first object goes before the second plays; otherwise its ringing echo would mix into the
    // render that follows.
    engine::Destroy(&a->gameObject());
    engine.Tick(0.0f);

    AudioSource* b = MakeSource(Burst(), "EchoFirst");
    SetEcho(b->gameObject().AddComponent<engine::AudioEchoFilter>());
    SetChorus(b->gameObject().AddComponent<engine::AudioChorusFilter>());
    b->Play();
    EXPECT_LT(MaxDiff(Render(kFrames), echoFirst), 1e-6);
}

TEST_F(FilterOrderTest, EachFilterLeavesTheChainOnItsOwn) {
    engine::EchoDsp echoOnly(kRate);
    SetEcho(echoOnly);
    const auto expectedEcho = Offline({&echoOnly});

    AudioSource* s = MakeSource(Burst(), "Chain");
    auto* chorus = s->gameObject().AddComponent<engine::AudioChorusFilter>();
    SetChorus(chorus);
    auto* echo = s->gameObject().AddComponent<engine::AudioEchoFilter>();
    SetEcho(echo);

    // Disabled: the chorus is skipped, the echo stays.
    chorus->SetEnabled(false);
    s->Play();
    EXPECT_LT(MaxDiff(Render(kFrames), expectedEcho), 1e-6);

    // Chorus destroyed, echo disabled: the burst comes through untouched and nothing follows it.
    engine::Destroy(chorus);
    engine.Tick(0.0f);
    echo->SetEnabled(false);
    s->Stop();
    s->Play();
    const auto dry = Render(kFrames);
    const auto burst = Burst();
    for (int i = 0; i < burst->samples(); i += 13)
        ASSERT_FLOAT_EQ(dry[2 * i], burst->data()[i]) << i;
    // Skips the burst's 2000 frames, two samples each, and expects -1, meaning no non-zero frame
    // was found. An echo still running would show up here.
    EXPECT_EQ(FirstNonZero(std::vector<float>(dry.begin() + 2 * burst->samples(), dry.end())), -1);
}

TEST_F(AudioFilterTest, AReEnabledFilterStartsFromSilence) {
    AudioSource* source = MakeSource(Impulse(0.5f));
    auto* echo = source->gameObject().AddComponent<engine::AudioEchoFilter>();
    echo->SetDelay(100.0f);
    // With the dry path muted, the only thing that could be heard later is a repeat left in the
    // delay line.
    echo->SetDryMix(0.0f);
    source->Play();
    Render(100); // the impulse is in the echo's line
    echo->SetEnabled(false);
    Render(256);
    echo->SetEnabled(true);
    // The 9600 frames cover more than the 4800-frame delay, so a repeat kept through the disabled
    // stretch would fall inside this render whether the line had paused or run on.
    EXPECT_EQ(FirstNonZero(Render(kRate / 5)), -1);
}

// The three sines share frequency and phase and each gains a factor of about 6 at the cutoff, so
// the settled sum would peak near 18, some 25 dB over full scale.
TEST_F(AudioFilterTest, LimiterKeepsAHotMixWithinFullScale) {
    // Three full-scale sources and a ringing high-pass on top: far over 0 dBFS before the limiter.
    for (const char* name : {"A", "B", "C"}) {
        AudioSource* s = MakeSource(Sine(1000.0, 1.0f, kRate), name);
        HighPass1000(s->gameObject());
        s->SetLoop(true);
        s->Play();
    }
    const auto out = Render(kRate);
    float peak = 0.0f;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, engine::AudioLimiter::kThreshold + 1e-6f);
    EXPECT_GT(peak, 0.8f); // limited, not silenced
}

TEST(AudioLimiterTest, LeavesAQuietSignalUntouchedAndSilencesNonFinite) {
    engine::AudioLimiter limiter(kRate);
    // Four interleaved frames. The third has a NaN on the left and 0.3 on the right: both sides
    // must become zero, and the 0.2 after it must come through unchanged, which shows that the bad
    // frame left nothing behind in the envelope.
    std::vector<float> buf = {0.5f, -0.5f, 0.25f, 0.1f, std::nanf(""), 0.3f, 0.2f, 0.2f};
    limiter.Process(buf.data(), 4);
    EXPECT_EQ(buf[0], 0.5f);
    EXPECT_EQ(buf[1], -0.5f);
    EXPECT_EQ(buf[2], 0.25f);
    EXPECT_EQ(buf[4], 0.0f);
    EXPECT_EQ(buf[5], 0.0f);
    EXPECT_EQ(buf[6], 0.2f);
}

// The limiter written the plain way, one member update per sample: the engine's loop must give
// the same bits.
struct PlainLimiter {
    // The factor the envelope is multiplied by per frame; it has to equal the engine's own for the
    // bits to match.
    float release;
    float envelope = 0.0f;
    void Process(float* stereo, int frames) {
        for (int i = 0; i < frames; ++i) {
            float& l = stereo[2 * i];
            float& r = stereo[2 * i + 1];
            const float peak = std::max(std::fabs(l), std::fabs(r));
            // The negated form matters: comparisons with NaN are false, so a NaN peak takes this
            // branch along with infinity and peaks above 1e30.
            if (!(peak <= 1e30f)) {
                l = 0.0f;
                r = 0.0f;
                // Leaves before the envelope is updated. An infinite envelope would stay infinite
                // whatever the release factor, and push the gain to zero from then on.
                continue;
            }
            // Rises at once to a new peak and falls gradually otherwise. Both channels share the
            // envelope and so the gain, which keeps the stereo balance.
            envelope = std::max(peak, envelope * release);
            // Cuts off the endless exponential decay before it reaches denormal floats, which are
            // slow on many processors.
            if (envelope < 1e-20f)
                envelope = 0.0f;
            if (envelope > engine::AudioLimiter::kThreshold) {
                // The envelope is never below the current peak, so peak * threshold / envelope
                // cannot exceed the threshold, apart from rounding.
                const float gain = engine::AudioLimiter::kThreshold / envelope;
                l *= gain;
                r *= gain;
            }
        }
    }
};

TEST(AudioLimiterTest, GivesTheBitsOfThePlainLoopOnEverySignal) {
    const int frames = 6000;
    struct Case {
        const char* name;
        std::function<float(int, int)> sample; // frame, channel
    };
    const std::vector<Case> cases = {
        {"silence", [](int, int) { return 0.0f; }},
        {"quiet sine", [](int i, int c) { return 0.3f * std::sin(0.05f * static_cast<float>(i + 7 * c)); }},
        {"hot sine", [](int i, int c) { return 3.5f * std::sin(0.031f * static_cast<float>(i) + c); }},
        {"bursts then decay to denormals",
         [](int i, int) { return i % 2000 < 40 ? 2.0f : (i % 2000 < 80 ? 1e-30f : 0.0f); }},
        {"non-finite among loud",
         [](int i, int c) {
             // Only the left channel is infinite here, so the finite 0.5 on the right checks that
             // the whole frame is silenced.
             if (i % 97 == 0)
                 return c == 0 ? std::numeric_limits<float>::infinity() : 0.5f;
             if (i % 211 == 0)
                 return std::nanf("");
             return (i % 3 == 0 ? -1.7f : 1.2f) * static_cast<float>(c + 1);
         }},
        {"noise around the threshold",
         [](int i, int c) {
             // Unsigned arithmetic wraps, which turns frame and channel into a repeatable scatter
             // of values. h % 20001 runs from 0 to 20000, giving samples from -1.1 to 1.1.
             const auto h = static_cast<uint32_t>(i * 2654435761u + static_cast<uint32_t>(c) * 40503u);
             return (static_cast<float>(h % 20001u) / 10000.0f - 1.0f) * 1.1f;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<float> signal(2 * frames);
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < 2; ++c)
                signal[2 * i + c] = k.sample(i, c);
        engine::AudioLimiter limiter(kRate);
        // A release of 100 ms: 0.1 * 48000 is 4800 frames, so the factor is exp(-1 / 4800) and the
        // envelope falls to 1/e of its value in that time.
        PlainLimiter plain{std::exp(-1.0f / (0.1f * static_cast<float>(kRate)))};
        std::vector<float> a = signal;
        std::vector<float> b = signal;
        // Blocks of uneven lengths: the envelope carries over between calls.
        int done = 0;
        for (int block : {1, 255, 512, 17, 1024, 3000, 1191}) {
            limiter.Process(a.data() + 2 * done, block);
            plain.Process(b.data() + 2 * done, block);
            done += block;
        }
        // The block lengths must add up to 6000. With a smaller sum, the unprocessed ends of a and
        // b would still match as copies of the same signal and go untested.
        ASSERT_EQ(done, frames);
        // Compares bytes because float equality would accept 0 and -0 as the same and call a NaN
        // different from itself.
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    }
}

} // namespace
