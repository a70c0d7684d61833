/*
 * Mixes stereo input to mono, filters it and writes it to a pre-delay ring, which is read at six
 * early taps and one late tap. The late tap feeds each channel's parallel combs and then its
 * all-passes in series, and the result is mixed with the dry input in place. Process reads the
 * settings once per call and runs Update only when one has changed, so the derived gains hold
 * still within a call. Ring positions and filter states carry over between calls until Reset.
 */
#include "engine/audio/ReverbDsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Line lengths in frames at 44.1 kHz, scaled to the output rate (the classic tuning: mutually prime-ish,
// 25 to 37 ms for the combs).
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kErTapMs[6] = {0.0f, 4.3f, 7.9f, 11.7f, 15.1f, 23.9f};
constexpr float kErTapGain[6] = {0.84f, 0.70f, 0.58f, 0.48f, 0.40f, 0.33f};
// This limit and the next both clamp the settings in Update and size the ring in the constructor,
// so no tap reaches past the ring.
constexpr float kMaxReflectionsDelay = 0.3f;
constexpr float kMaxReverbDelay = 0.1f;

// -2000 mB gives 0.1; the floor of -10000 mB used in Update gives 0.00001, not exact silence.
float Millibels(float mB) {
    return std::pow(10.0f, mB / 2000.0f);
}

// Pole a of y = (1 - a) x + a y[-1] whose gain at angular frequency w is r (0 < r <= 1).
float OnePoleForGain(double r, double w) {
    r = std::clamp(r, 1e-4, 1.0);
    // At r = 1 the division below would be 0 / 0; a pole of 0 passes the input unchanged.
    if (r >= 0.9999)
        return 0.0f;
    const double c = std::cos(w);
    const double r2 = r * r;
    // Setting the squared gain (1 - a)^2 / (1 - 2ac + a^2) equal to r2 gives a quadratic whose
    // roots multiply to 1. The minus sign picks the root inside the unit circle, the stable one.
    // For r = 0.5 and c = 0: k = 1, disc = 0.4375, a is about 0.451.
    const double k = 1.0 - r2 * c;
    const double disc = std::max(0.0, k * k - (1.0 - r2) * (1.0 - r2));
    return static_cast<float>(std::clamp((k - std::sqrt(disc)) / (1.0 - r2), 0.0, 0.999));
}
} // namespace

ReverbDsp::ReverbDsp(int sampleRate) : rate_(static_cast<float>(sampleRate)) {
    const double scale = sampleRate / 44100.0;
    for (int ch = 0; ch < 2; ++ch) {
        for (int i = 0; i < kCombs; ++i) {
            // Truncated after scaling: at 48 kHz the first comb has 1214 frames on the left and
            // 1239 on the right. At least one frame is kept because Process reads a cell before it
            // checks for the wrap.
            const int len = std::max(1, static_cast<int>((kCombLengths[i] + ch * kStereoSpread) * scale));
            combs_[ch][i].line.buffer.assign(static_cast<size_t>(len), 0.0f);
        }
        for (int i = 0; i < kAllpasses; ++i) {
            const int len = std::max(1, static_cast<int>((kAllpassLengths[i] + ch * kStereoSpread) * scale));
            allpasses_[ch][i].buffer.assign(static_cast<size_t>(len), 0.0f);
        }
    }
    const float maxDelay = kMaxReflectionsDelay + kMaxReverbDelay + kErTapMs[5] * 0.001f;
    preDelay_.assign(static_cast<size_t>(std::ceil(maxDelay * rate_)) + 2, 0.0f);
}

// Update picks the values by position, so this order and its indices must change together.
std::array<float, ReverbDsp::kParams> ReverbDsp::ReadParams() const {
    constexpr auto r = std::memory_order_relaxed;
    return {dryLevel.load(r),    room.load(r),         roomHF.load(r),           roomLF.load(r),
            decayTime.load(r),   decayHFRatio.load(r), reflectionsLevel.load(r), reflectionsDelay.load(r),
            reverbLevel.load(r), reverbDelay.load(r),  hfReference.load(r),      lfReference.load(r),
            diffusion.load(r),   density.load(r)};
}

void ReverbDsp::Update(const std::array<float, kParams>& p) {
    cached_ = p;
    fresh_ = true;
    const float dry = std::clamp(p[0], -10000.0f, 0.0f);
    const float roomMb = std::clamp(p[1], -10000.0f, 0.0f);
    const float roomHfMb = std::clamp(p[2], -10000.0f, 0.0f);
    const float roomLfMb = std::clamp(p[3], -10000.0f, 0.0f);
    const float decay = std::clamp(p[4], 0.1f, 20.0f);
    const float hfRatio = std::clamp(p[5], 0.1f, 2.0f);
    const float reflMb = std::clamp(p[6], -10000.0f, 1000.0f);
    const float reflDelay = std::clamp(p[7], 0.0f, kMaxReflectionsDelay);
    const float revMb = std::clamp(p[8], -10000.0f, 2000.0f);
    const float revDelay = std::clamp(p[9], 0.0f, kMaxReverbDelay);
    // Stays below half the sample rate, beyond which the cosine in OnePoleForGain would rise
    // again.
    const float hfRef = std::clamp(p[10], 20.0f, 0.45f * rate_);
    const float lfRef = std::clamp(p[11], 20.0f, 1000.0f);
    const float diff = std::clamp(p[12], 0.0f, 100.0f);
    const float dens = std::clamp(p[13], 0.0f, 100.0f);

    const float roomGain = Millibels(roomMb);
    dryGain_ = Millibels(dry);
    const double wHf = 2.0 * std::numbers::pi * hfRef / rate_;
    hfPole_ = OnePoleForGain(Millibels(roomHfMb), wHf);
    lfPole_ = static_cast<float>(std::exp(-2.0 * std::numbers::pi * lfRef / rate_));
    lfGain_ = Millibels(roomLfMb);
    allpassGain_ = 0.5f * diff / 100.0f;
    // For example, 50 % gives 2 + 3 = 5 combs.
    activeCombs_ = std::clamp(2 + static_cast<int>(std::lround(6.0f * dens / 100.0f)), 2, kCombs);

    float erNorm = 0.0f;
    for (int i = 0; i < 6; ++i) {
        erTaps_[i] = static_cast<int>(std::lround((reflDelay + kErTapMs[i] * 0.001f) * rate_));
        erNorm += kErTapGain[i] * kErTapGain[i];
    }
    // The taps are split over two sides, so half their summed squares is the mean energy per side:
    // 2.0313 / 2 gives a divisor of about 1.008.
    erGain_ = roomGain * Millibels(reflMb) / std::sqrt(erNorm * 0.5f);
    lateOffset_ = static_cast<int>(std::lround((reflDelay + revDelay) * rate_));

    // Each comb loses 60 dB over decayTime (decayTime * hfRatio at hfReference).
    double energy = 0.0;
    for (int ch = 0; ch < 2; ++ch) {
        for (int i = 0; i < kCombs; ++i) {
            Comb& comb = combs_[ch][i];
            const double len = static_cast<double>(comb.line.buffer.size());
            // 60 dB is a factor of 10^-3, spread over the passes that fit in the decay time. At 48
            // kHz with 1.49 s, a 1214-frame comb keeps about 0.889 per pass.
            const double gLow = std::pow(10.0, -3.0 * len / (rate_ * decay));
            const double gHigh = std::pow(10.0, -3.0 * len / (rate_ * decay * hfRatio));
            comb.feedback = static_cast<float>(gLow);
            // The feedback already holds the low-frequency loss, so the damping adds just the
            // extra loss at hfReference. A decayHFRatio above 1 makes this quotient exceed 1,
            // which is clamped to a pole of 0: highs then last as long as lows.
            comb.damp = OnePoleForGain(gHigh / gLow, wHf);
            // 1 / (1 - g^2) is the energy of one comb's echo train. The left side alone is summed,
            // and the one gain serves both sides.
            if (ch == 0 && i < activeCombs_)
                energy += 1.0 / (1.0 - gLow * gLow);
        }
    }
    lateGain_ = static_cast<float>(roomGain * Millibels(revMb) / std::sqrt(std::max(energy, 1.0)));
}

void ReverbDsp::Process(float* stereo, int frames) {
    const auto p = ReadParams();
    // cached_ starts as zeros, so fresh_ makes the first Update run even if every setting is zero.
    if (!fresh_ || p != cached_)
        Update(p);
    const int preLen = static_cast<int>(preDelay_.size());
    float* pre = preDelay_.data();
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        // Wet input: mono, shaped by roomHF and roomLF.
        float x = 0.5f * (l + r);
        hfState_ = (1.0f - hfPole_) * x + hfPole_ * hfState_;
        x = hfState_;
        lfState_ = (1.0f - lfPole_) * x + lfPole_ * lfState_;
        // Subtracts part of the lows: lfGain_ = 1 leaves x as it is, 0 takes the low-passed part
        // out entirely.
        x = x - lfState_ * (1.0f - lfGain_);
        // Written before the taps are read, so a delay of 0 yields the current frame.
        pre[preIndex_] = x;

        auto tap = [&](int delay) {
            int idx = preIndex_ - delay;
            if (idx < 0)
                idx += preLen;
            return pre[idx];
        };
        float erL = 0.0f;
        float erR = 0.0f;
        for (int t = 0; t < 6; ++t) {
            const float v = kErTapGain[t] * tap(erTaps_[t]);
            if (t % 2 == 0)
                erL += v;
            else
                erR += v;
        }
        const float lateIn = tap(lateOffset_);
        float late[2];
        for (int ch = 0; ch < 2; ++ch) {
            float sum = 0.0f;
            for (int c = 0; c < activeCombs_; ++c) {
                Comb& comb = combs_[ch][c];
                float& cell = comb.line.buffer[static_cast<size_t>(comb.line.index)];
                // Reading the cell before overwriting it makes the delay the full line length. The
                // damping sits inside the loop, so the first repeat leaves undamped.
                const float y = cell;
                comb.store = y * (1.0f - comb.damp) + comb.store * comb.damp;
                cell = lateIn + comb.store * comb.feedback;
                if (++comb.line.index == static_cast<int>(comb.line.buffer.size()))
                    comb.line.index = 0;
                sum += y;
            }
            for (auto& ap : allpasses_[ch]) {
                float& cell = ap.buffer[static_cast<size_t>(ap.index)];
                const float buffered = cell;
                // With allpassGain_ at 0 the stage still outputs the delayed input minus the
                // current one, so zero diffusion does not bypass it.
                const float out = buffered - sum;
                cell = sum + buffered * allpassGain_;
                if (++ap.index == static_cast<int>(ap.buffer.size()))
                    ap.index = 0;
                sum = out;
            }
            late[ch] = sum;
        }
        if (++preIndex_ == preLen)
            preIndex_ = 0;

        const float dl = l;
        const float dr = r;
        l = dryGain_ * dl + erGain_ * erL + lateGain_ * late[0];
        r = dryGain_ * dr + erGain_ * erR + lateGain_ * late[1];
    }
}

// Clears the sound but keeps cached_ and the derived settings, so unchanged settings need no new
// Update.
void ReverbDsp::Reset() {
    hfState_ = lfState_ = 0.0f;
    std::fill(preDelay_.begin(), preDelay_.end(), 0.0f);
    preIndex_ = 0;
    for (auto& side : combs_)
        for (auto& comb : side) {
            std::fill(comb.line.buffer.begin(), comb.line.buffer.end(), 0.0f);
            comb.line.index = 0;
            comb.store = 0.0f;
        }
    for (auto& side : allpasses_)
        for (auto& ap : side) {
            std::fill(ap.buffer.begin(), ap.buffer.end(), 0.0f);
            ap.index = 0;
        }
}

} // namespace engine
