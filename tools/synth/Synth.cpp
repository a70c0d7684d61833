/*
 * Renders a Score to interleaved float samples. Render goes through events, their frequencies and
 * the instrument's layers, and for each combination RenderLayer adds one sound to a shared buffer
 * of doubles; oscillator phase, filter and noise state belong to that one sound. The finished mix
 * is then fitted to the score's length, scaled by gain, peak or loudness, and clamped to the range
 * of -1 to 1. The order matters: loudness and peak are measured on the sound as it will be heard,
 * with a loop's tail already folded in.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace synth {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSixtyDb = 6.907755; // ln(1000): an envelope falls 60 dB over its time
// Bounds a single sound, which with a long duration or decay would otherwise go on filling the
// buffer.
constexpr double kMaxSoundSeconds = 30.0;

// Seeded noise: every sound draws from its own stream, so a score renders the same every time
// whatever the order of its events.
class Pcg32 {
public:
    // The increment must be odd for the generator to run through its full period, hence the | 1.
    // It comes from the seed as well, so seeds differ in their sequence and not just in the
    // starting point.
    explicit Pcg32(uint64_t seed) : state_(0), inc_((seed << 1u) | 1u) {
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        // The mask covers rot = 0, where a shift by 32 would be undefined.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Maps 0 to -1, 2^31 to 0 and the largest value to just below 1.
    double Bipolar() { return Next() / 2147483648.0 - 1.0; }

private:
    uint64_t state_;
    uint64_t inc_;
};

// Treats its two arguments differently, so that note 0 with layer 1 and note 1 with layer 0 do not
// share a seed.
uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t x = a ^ (b + 0x9E3779B97F4A7C15ULL + (a << 6) + (a >> 2));
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    return x;
}

// Amplitude, not power, hence 20: -6 dB is about 0.5.
double Db(double db) {
    return std::pow(10.0, db / 20.0);
}

// Band-limited step correction for the saw and square edges.
double PolyBlep(double t, double dt) {
    // The phase has just wrapped: the value runs from -1 at the edge to 0 one sample later. The
    // branch below mirrors it, from 0 up to 1 just before the wrap, so a saw's jump from 1 to -1
    // meets at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Trapezoidal state-variable filter.
class Svf {
public:
    double Process(double x, FilterType type, double cutoff, double q, double rate) {
        // Keeps the tangent finite: at 48000 Hz the cutoff stops at 21600. The coefficients are
        // worked out anew for each sample because the cutoff may glide.
        const double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrator states carry over to the next sample, so a filter must be fed one
        // sound's samples in order.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (type) {
        case FilterType::LowPass:
            return v2;
        case FilterType::HighPass:
            // The low, band and high outputs add up to the input.
            return x - k * v1 - v2;
        case FilterType::BandPass:
            return k * v1; // unity gain at the centre
        default:
            return x;
        }
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Gives the level at t seconds and sets done once the sound has faded out; gate is how long the
// note is held, in seconds.
double Envelope(const Layer& l, double t, double gate, bool& done) {
    auto level = [&](double u) {
        if (u < l.attack)
            return l.attack > 0 ? u / l.attack : 1.0;
        if (l.decay <= 0)
            return l.sustain;
        return l.sustain + (1.0 - l.sustain) * std::exp(-kSixtyDb * (u - l.attack) / l.decay);
    };
    // Percussive sounds (no sustain) ring out their decay whatever the note's length.
    if (l.sustain <= 0.0) {
        // 1.34 decay times are about 80 dB down, the same point at which the release below counts
        // as over (1e-4).
        done = t > l.attack + l.decay * 1.34;
        return level(t);
    }
    // A note shorter than its attack still finishes the attack: a gate of 0.001 s with an attack
    // of 0.005 s ends at 0.005.
    const double end = std::max(gate, l.attack);
    if (t < end) {
        done = false;
        return level(t);
    }
    const double r = l.release > 0 ? std::exp(-kSixtyDb * (t - end) / l.release) : 0.0;
    done = r < 1e-4;
    // Fades from the level reached at the end of the gate, so there is no jump where the release
    // begins.
    return level(end) * r;
}

void RenderLayer(const Score& score, const Instrument& inst, const Layer& l, const Event& ev, double noteFreq,
                 uint64_t seed, std::vector<double>& out) {
    const double rate = score.sampleRate;
    const double beat = 60.0 / score.tempo;
    const int channels = score.channels;
    // hold is in seconds and the duration in beats: 0.25 beats at tempo 120 are 0.125 s.
    const double gate = l.hold >= 0 ? l.hold : ev.duration * beat;
    const int64_t start = std::llround(ev.at * beat * rate);
    // A sound placed before time zero is left out whole, which keeps the buffer index below from
    // going negative.
    if (start < 0)
        return;
    double freq = l.freq > 0 ? l.freq : noteFreq * l.ratio;
    freq *= std::pow(2.0, l.detune / 1200.0);
    const double amp = ev.velocity * Db(l.gain + inst.gain);
    const double pan = std::clamp(ev.pan + l.pan, -1.0, 1.0);
    // Panning lowers the far side and leaves the near one alone: 0.3 gives 0.7 left and 1 right,
    // and the centre keeps both at 1. Mono ignores it.
    const double gains[2] = {channels == 1 ? 1.0 : std::min(1.0, 1.0 - pan),
                             channels == 1 ? 1.0 : std::min(1.0, 1.0 + pan)};
    // The floor keeps the glide from dividing by zero when the gate has no length.
    const double cutoffTime = l.cutoffTime > 0 ? l.cutoffTime : std::max(gate, 1e-3);

    Pcg32 rng(seed);
    Svf filter;
    double phase = 0.0;
    const auto maxFrames = static_cast<int64_t>(kMaxSoundSeconds * rate);
    for (int64_t n = 0; n < maxFrames; ++n) {
        const double t = n / rate;
        bool done = false;
        const double env = Envelope(l, t, gate, done);
        if (done)
            break;

        double ratio = 1.0;
        if (l.sweepFrom != 1.0 && l.sweepTime > 0) {
            // The shape falls from 1 to 0, exponentially to about 0.01 after sweepTime. As an
            // exponent it moves evenly in pitch: from a sweepFrom of 4, a shape of 0.5 leaves a
            // ratio of 2, one octave above the target.
            const double shape = l.sweepCurve == Curve::Exponential ? std::exp(-4.6 * t / l.sweepTime)
                                                                    : 1.0 - std::min(t / l.sweepTime, 1.0);
            ratio = std::pow(l.sweepFrom, shape);
        }
        // Stays under half the sample rate; a step below 1 also means that one subtraction is
        // enough to wrap the phase.
        const double dt = std::min(freq * ratio / rate, 0.49);
        double s = 0.0;
        switch (l.wave) {
        case Wave::Sine:
            s = std::sin(2.0 * kPi * phase);
            break;
        case Wave::Triangle:
            s = 4.0 * std::fabs(phase - 0.5) - 1.0;
            break;
        case Wave::Saw:
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Square: {
            const double pw = std::clamp(l.pulseWidth, 0.05, 0.95);
            s = phase < pw ? 1.0 : -1.0;
            // The rising edge lies at phase 0 and the falling one at pw; the second call shifts
            // the phase so that pw becomes its zero.
            s += PolyBlep(phase, dt);
            s -= PolyBlep(std::fmod(phase + 1.0 - pw, 1.0), dt);
            break;
        }
        case Wave::Noise:
            s = rng.Bipolar();
            break;
        case Wave::Click:
            s = n == 0 ? 1.0 : 0.0;
            break;
        }
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;

        if (l.filter != FilterType::None) {
            double cutoff = l.cutoff;
            // Glides by equal ratios, not equal steps: from 1400 to 300 Hz it is at about 648
            // halfway, and it stays at 300 afterwards.
            if (l.cutoffEnd > 0)
                cutoff = l.cutoff * std::pow(l.cutoffEnd / l.cutoff, std::min(t / cutoffTime, 1.0));
            s = filter.Process(s, l.filter, cutoff, l.q, rate);
        }
        const double v = s * env * amp;
        const size_t at = static_cast<size_t>((start + n) * channels);
        // Doubling saves a copy of the whole mix for each new frame; Render trims the spare zeros.
        if (out.size() < at + channels)
            out.resize(std::max(out.size() * 2, at + channels), 0.0);
        for (int c = 0; c < channels; ++c)
            out[at + c] += v * gains[c];
    }
}

// Integrated loudness in LUFS (ITU-R BS.1770: K-weighting, 400 ms blocks every 100 ms, absolute gate
// at -70 LUFS, relative gate 10 LU below). The filter coefficients are those for 48 kHz.
double IntegratedLoudness(const std::vector<double>& x, int channels, int rate) {
    // The filter memory sits in the struct, so each channel needs its own pair of filters.
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double z1 = 0.0, z2 = 0.0;
        double Process(double in) {
            const double out = b0 * in + z1;
            z1 = b1 * in - a1 * out + z2;
            z2 = b2 * in - a2 * out;
            return out;
        }
    };
    const auto frames = static_cast<int64_t>(x.size()) / channels;
    const int64_t segment = rate / 10;
    std::vector<double> segments; // sum over the channels of the weighted squares, per 100 ms
    std::vector<Biquad> shelf(
        static_cast<size_t>(channels),
        Biquad{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585});
    std::vector<Biquad> highPass(static_cast<size_t>(channels),
                                 Biquad{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621});
    double acc = 0.0;
    for (int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double y = highPass[c].Process(shelf[c].Process(x[static_cast<size_t>(f * channels + c)]));
            acc += y * y;
        }
        // A last segment shorter than 100 ms is not counted.
        if ((f + 1) % segment == 0) {
            segments.push_back(acc);
            acc = 0.0;
        }
    }
    std::vector<double> blocks;
    // Blocks overlap by three segments: 1 s has ten segments and seven blocks. Under 400 ms there
    // are none, and the result is minus infinity.
    for (size_t i = 0; i + 4 <= segments.size(); ++i)
        blocks.push_back((segments[i] + segments[i + 1] + segments[i + 2] + segments[i + 3]) /
                         static_cast<double>(4 * segment));
    auto lufs = [](double power) { return -0.691 + 10.0 * std::log10(power); };
    // Averages powers, not decibels, over the blocks louder than the threshold.
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int n = 0;
        for (double b : blocks)
            if (b > 0.0 && lufs(b) > threshold) {
                sum += b;
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0)
        return -std::numeric_limits<double>::infinity();
    const double relative = gatedMean(lufs(absolute) - 10.0);
    return relative > 0.0 ? lufs(relative) : lufs(absolute);
}

// Keeps every sample within +-ceiling: the gain needed at each frame is held from 2 ms before to 2 ms
// after it, smoothed over 2 ms (so it never rises above what a frame needs) and released over 60 ms.
void Limit(std::vector<double>& x, int channels, int rate, double ceiling) {
    const auto frames = static_cast<int64_t>(x.size()) / channels;
    if (frames == 0)
        return;
    std::vector<double> need(static_cast<size_t>(frames), 1.0);
    bool any = false;
    for (int64_t f = 0; f < frames; ++f) {
        double peak = 0.0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(x[static_cast<size_t>(f * channels + c)]));
        if (peak > ceiling) {
            need[static_cast<size_t>(f)] = ceiling / peak;
            any = true;
        }
    }
    if (!any)
        return;
    // 96 frames at 48000 Hz.
    const int64_t reach = std::max<int64_t>(1, rate / 500);
    // Sliding minimum over [f - reach, f + reach].
    std::vector<double> held(static_cast<size_t>(frames));
    std::vector<int64_t> window; // indices with increasing values
    size_t head = 0;
    int64_t next = 0;
    for (int64_t f = 0; f < frames; ++f) {
        // next never moves back, so each frame enters the window once and the pass stays linear. A
        // frame whose need is no smaller than the new one's can no longer be the minimum and is
        // dropped.
        for (; next < frames && next <= f + reach; ++next) {
            while (window.size() > head &&
                   need[static_cast<size_t>(window.back())] >= need[static_cast<size_t>(next)])
                window.pop_back();
            window.push_back(next);
        }
        while (window[head] < f - reach)
            ++head;
        held[static_cast<size_t>(f)] = need[static_cast<size_t>(window[head])];
    }
    // A box of +-reach/2: every value it averages is a minimum over a window that holds f.
    const int64_t half = reach / 2;
    // Running sums give the mean of any box with one subtraction.
    std::vector<double> prefix(static_cast<size_t>(frames) + 1, 0.0);
    for (int64_t f = 0; f < frames; ++f)
        prefix[static_cast<size_t>(f + 1)] = prefix[static_cast<size_t>(f)] + held[static_cast<size_t>(f)];
    const double release = std::exp(-1.0 / (0.06 * rate));
    double g = 1.0;
    for (int64_t f = 0; f < frames; ++f) {
        const int64_t lo = std::max<int64_t>(0, f - half);
        const int64_t hi = std::min<int64_t>(frames, f + half + 1);
        const double smooth = (prefix[static_cast<size_t>(hi)] - prefix[static_cast<size_t>(lo)]) / (hi - lo);
        // The gain drops at once with the smoothed curve but climbs back slowly: after 60 ms about
        // 37% of the reduction is left.
        g = std::min(smooth, 1.0 - (1.0 - g) * release);
        for (int c = 0; c < channels; ++c)
            x[static_cast<size_t>(f * channels + c)] *= g;
    }
}

} // namespace

std::vector<float> Render(const Score& score) {
    std::vector<double> mix;
    int64_t lastFrame = 0;
    for (size_t e = 0; e < score.events.size(); ++e) {
        const Event& ev = score.events[e];
        const Instrument& inst = score.instruments.at(ev.instrument);
        std::vector<double> freqs = ev.freqs.empty() ? std::vector<double>{inst.defaultFreq} : ev.freqs;
        for (size_t f = 0; f < freqs.size(); ++f)
            for (size_t l = 0; l < inst.layers.size(); ++l) {
                // Built from the positions of event, note and layer, so a sound's noise does not
                // depend on what the others have drawn.
                const uint64_t seed = Mix(Mix(Mix(score.seed, e), f), l);
                RenderLayer(score, inst, inst.layers[l], ev, freqs[f], seed, mix);
            }
    }
    // The real end of the sound: the buffer grows in doublings.
    const int channels = score.channels;
    // The last sample that isn't zero sets the end; a silent mix keeps lastFrame at 0.
    for (int64_t i = static_cast<int64_t>(mix.size()) - 1; i >= 0; --i)
        if (mix[static_cast<size_t>(i)] != 0.0) {
            lastFrame = i / channels + 1;
            break;
        }
    mix.resize(static_cast<size_t>(lastFrame * channels), 0.0);

    int64_t frames = lastFrame;
    if (score.lengthSeconds > 0)
        frames = std::llround(score.lengthSeconds * score.sampleRate);
    std::vector<double> out(static_cast<size_t>(frames * channels), 0.0);
    for (int64_t i = 0; i < lastFrame; ++i) {
        int64_t j = i;
        if (j >= frames) {
            if (!score.loop)
                break;
            // With a loop of 96000 frames, frame 100000 is added on top of frame 4000.
            j %= frames; // a loop's tail rings on at its start
        }
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(j * channels + c)] += mix[static_cast<size_t>(i * channels + c)];
    }
    // Counts back from the end, so the last frame is multiplied by 0; at 48000 Hz the fade covers
    // 240 frames.
    if (!score.loop && lastFrame > frames && frames > 0) {
        // Cut short: a 5 ms fade instead of a click.
        const int64_t fade = std::min<int64_t>(frames, score.sampleRate / 200);
        for (int64_t i = 0; i < fade; ++i)
            for (int c = 0; c < channels; ++c)
                out[static_cast<size_t>((frames - 1 - i) * channels + c)] *= static_cast<double>(i) / fade;
    }

    double gain = Db(score.gainDb);
    if (score.normalizeLoudness) {
        const double measured = IntegratedLoudness(out, channels, score.sampleRate);
        // Replaces the score's gain: measured at -23 for a target of -16, the mix is raised by 7
        // dB. Silence has no finite loudness and keeps the score's gain.
        if (std::isfinite(measured))
            gain = Db(score.loudnessLufs - measured);
        for (double& v : out)
            v *= gain;
        // The limiter must see the samples already scaled, so the gain is applied above and then
        // set to 1 to keep the last loop from applying it again.
        Limit(out, channels, score.sampleRate, Db(score.peakDb));
        gain = 1.0;
    } else if (score.normalize) {
        double peak = 0.0;
        for (double v : out)
            peak = std::max(peak, std::fabs(v));
        // Brings the loudest sample to peakDb in place of the score's gain; a silent mix would
        // divide by zero.
        if (peak > 0)
            gain = Db(score.peakDb) / peak;
    }
    std::vector<float> result(out.size());
    size_t clipped = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double v = out[i] * gain;
        if (std::fabs(v) > 1.0) {
            ++clipped;
            v = std::clamp(v, -1.0, 1.0);
        }
        result[i] = static_cast<float>(v);
    }
    if (clipped > 0)
        std::fprintf(stderr, "hg_synth: %zu samples clipped; lower \"gain\" or set \"peak\"\n", clipped);
    return result;
}

} // namespace synth
