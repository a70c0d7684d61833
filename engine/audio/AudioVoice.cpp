/*
 * Keeps a voice's place in its clip and adds its sound to a stereo block. VoiceTransport::Apply
 * holds the state rules, which the source runs on its own copy as well. ApplyCommand changes the
 * state between mixes, Mix finds where in the block the voice starts, and MixFrom resamples the
 * clip and ramps the gain. The position is a fractional clip frame carried from block to block.
 * Mix does not publish its result, so Publish has to follow it before the main thread can see the
 * progress.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// clipFrames is 0 when there is no clip, in which case Play and SetPosition both leave the
// position at 0.
void VoiceTransport::Apply(AudioCommand::Type type, double newPosition, int64_t clipFrames) {
    using T = AudioCommand::Type;
    const double end = static_cast<double>(clipFrames);
    switch (type) {
    case T::Play:
        // Playing again restarts; a paused voice goes on from where it stopped.
        if (state == VoiceState::Playing)
            position = 0.0;
        // A clip that ran out rests at its end, say 1000 of 1000 frames, and starts over here. A
        // stopped voice moved to frame 400 keeps 400.
        if (position >= end)
            position = 0.0;
        // Even an immediate start passes through Scheduled; Mix switches to Playing in the block
        // that holds the start sample.
        state = VoiceState::Scheduled;
        pausedBeforeStart = false;
        break;
    case T::Pause:
        if (IsPlaying()) {
            // Has to be read before state is overwritten on the next line, or UnPause could not
            // tell waiting from playing.
            pausedBeforeStart = state == VoiceState::Scheduled;
            state = VoiceState::Paused;
        }
        break;
    case T::UnPause:
        if (state == VoiceState::Paused)
            state = pausedBeforeStart ? VoiceState::Scheduled : VoiceState::Playing;
        break;
    case T::Stop:
    case T::SetClip:
        state = VoiceState::Stopped;
        position = 0.0;
        break;
    case T::SetPosition:
        // The end itself is a valid position. The inner max keeps the upper bound from falling
        // below the lower one, which std::clamp requires.
        position = std::clamp(newPosition, 0.0, std::max(0.0, end));
        break;
    default:
        break;
    }
}

void AudioVoice::ApplyCommand(const AudioCommand& command, int64_t blockStart) {
    using T = AudioCommand::Type;
    // The clip is swapped before Apply so that the length passed to it belongs to the new clip.
    if (command.type == T::SetClip)
        clip_ = command.clip;
    // Apply overwrites the state, so the old one is kept to tell a real resume from an UnPause
    // that had no effect.
    const VoiceState before = transport_.state;
    transport_.Apply(command.type, command.position, clip_ != nullptr ? clip_->samples() : 0);
    if (command.type == T::Play) {
        // A start that is already past, or -1, moves up to this block: 100 becomes 512 when the
        // block begins at 512.
        startSample_ = std::max(command.startSample, blockStart);
        // An unprimed gain makes the next mix begin at the current volume instead of gliding from
        // the level of earlier playback.
        gainPrimed_ = false;
    } else if (command.type == T::UnPause && before == VoiceState::Paused) {
        gainPrimed_ = false;
    }
    Publish();
}

void AudioVoice::Publish() {
    publishedPosition.store(transport_.position, std::memory_order_relaxed);
    publishedState.store(static_cast<uint8_t>(transport_.state), std::memory_order_relaxed);
}

void AudioVoice::Mix(float* stereo, int frames, int64_t blockStart, int outputRate) {
    if (!transport_.IsPlaying())
        return;
    // An empty clip has nothing to read, and its zero length would break the wrap in MixFrom.
    if (clip_ == nullptr || clip_->samples() == 0) {
        transport_.state = VoiceState::Stopped;
        transport_.position = 0.0;
        return;
    }
    int first = 0;
    if (transport_.state == VoiceState::Scheduled) {
        // The start lies in a later block, so the voice stays Scheduled and adds nothing.
        if (startSample_ >= blockStart + frames)
            return;
        // With start 700 and a 512-frame block at 512, first is 188 and the remaining 324 frames
        // are mixed. A start already passed, as after a late UnPause, gives 0.
        first = static_cast<int>(std::max<int64_t>(0, startSample_ - blockStart));
        transport_.state = VoiceState::Playing;
    }
    MixFrom(stereo + 2 * first, frames - first, outputRate);
}

void AudioVoice::MixFrom(float* out, int frames, int outputRate) {
    const float pitchNow = std::max(0.0f, pitch.load(std::memory_order_relaxed));
    const float target =
        mute.load(std::memory_order_relaxed) ? 0.0f : std::max(0.0f, volume.load(std::memory_order_relaxed));
    if (!gainPrimed_) {
        lastGain_ = target;
        gainPrimed_ = true;
    }
    // Returning here also keeps step above zero for the division further down.
    if (pitchNow == 0.0f || frames <= 0) {
        // Pitch 0 holds the position and sounds nothing.
        lastGain_ = target;
        return;
    }
    const bool looping = loop.load(std::memory_order_relaxed);
    const float* data = clip_->data();
    const int64_t len = clip_->samples();
    const int channels = clip_->channels();
    // Clip frames to advance per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output
    // moves 0.91875.
    const double step = static_cast<double>(pitchNow) * clip_->frequency() / outputRate;
    // Volume changes glide over the block instead of stepping (no zipper noise).
    const float g0 = lastGain_;
    // Going from 1.0 to 0.5 over 512 frames changes the gain by about -0.00098 per frame. The
    // target is stored as lastGain_ afterwards, so the next block continues from it.
    const float dg = (target - g0) / static_cast<float>(frames);
    double pos = transport_.position;

    int i = 0;
    while (i < frames) {
        if (pos >= static_cast<double>(len)) {
            // Returning early leaves the rest of the block as it was, since voices only add to it.
            // The position stays at the end, where Play recognises it and rewinds.
            if (!looping) {
                transport_.state = VoiceState::Stopped;
                transport_.position = static_cast<double>(len);
                lastGain_ = target;
                return;
            }
            // The remainder keeps the fraction, so 1000.25 in a 1000-frame clip goes on at 0.25.
            // It also copes with a step longer than the clip.
            pos = std::fmod(pos, static_cast<double>(len));
        }
        const int64_t idx = static_cast<int64_t>(pos);
        // At one clip frame per output frame and a whole position, no sample falls between two
        // frames, so interpolation is not needed.
        if (step == 1.0 && pos == static_cast<double>(idx)) {
            // Straight copy up to the end of the clip.
            const int count = static_cast<int>(std::min<int64_t>(frames - i, len - idx));
            const float* __restrict src = data + idx * channels;
            float* __restrict dst = out + 2 * i;
            // The ramp is counted from the start of the block, so it carries on evenly after a
            // loop wraps.
            const float gi = g0 + dg * static_cast<float>(i);
            if (dg == 0.0f) {
                // Steady volume: plain multiply-adds the compiler can vectorise.
                if (channels == 1) {
                    for (int k = 0; k < count; ++k) {
                        dst[2 * k] += src[k] * gi;
                        dst[2 * k + 1] += src[k] * gi;
                    }
                } else {
                    for (int k = 0; k < 2 * count; ++k)
                        dst[k] += src[k] * gi;
                }
            } else if (channels == 1) {
                for (int k = 0; k < count; ++k) {
                    const float s = src[k] * (gi + dg * static_cast<float>(k));
                    dst[2 * k] += s;
                    dst[2 * k + 1] += s;
                }
            } else {
                for (int k = 0; k < count; ++k) {
                    const float g = gi + dg * static_cast<float>(k);
                    dst[2 * k] += src[2 * k] * g;
                    dst[2 * k + 1] += src[2 * k + 1] * g;
                }
            }
            i += count;
            pos += count;
            continue;
        }
        // Linear interpolation. First a tight run over the frames whose right neighbour is inside the
        // clip (one frame short of the exact count, so rounding can never read past the end) ...
        const double room = static_cast<double>(len - 1) - pos;
        // With 100 frames, pos 90.5 and step 1.5, room is 8.5 and the run is 5 if the block has
        // space. Its last frame is at 96.5 and reads 96 and 97. A run of 0 or less falls through
        // to the single-frame path.
        int run = room > 0.0 ? static_cast<int>(std::min<double>(frames - i, std::ceil(room / step))) - 1 : 0;
        if (run > 0) {
            float g = g0 + dg * static_cast<float>(i);
            if (channels == 1) {
                for (int k = 0; k < run; ++k, ++i, pos += step, g += dg) {
                    const auto j = static_cast<int64_t>(pos);
                    const float f = static_cast<float>(pos - static_cast<double>(j));
                    const float a = data[j];
                    const float v = (a + (data[j + 1] - a) * f) * g;
                    out[2 * i] += v;
                    out[2 * i + 1] += v;
                }
            } else {
                for (int k = 0; k < run; ++k, ++i, pos += step, g += dg) {
                    const auto j = static_cast<int64_t>(pos);
                    const float f = static_cast<float>(pos - static_cast<double>(j));
                    const float* p = data + 2 * j;
                    out[2 * i] += (p[0] + (p[2] - p[0]) * f) * g;
                    out[2 * i + 1] += (p[1] + (p[3] - p[1]) * f) * g;
                }
            }
            continue;
        }
        // ... then frame by frame near the end: past the last frame comes the first (looping) or silence.
        const float frac = static_cast<float>(pos - static_cast<double>(idx));
        // In a 100-frame clip, index 99 is followed by 0 when looping; otherwise -1 stands for
        // silence, so the last frame fades towards zero.
        const int64_t nextIdx = idx + 1 < len ? idx + 1 : (looping ? 0 : -1);
        const float g = g0 + dg * static_cast<float>(i);
        for (int c = 0; c < 2; ++c) {
            // A mono clip feeds its one channel to both sides.
            const int sc = channels == 1 ? 0 : c;
            const float a = data[idx * channels + sc];
            const float b = nextIdx >= 0 ? data[nextIdx * channels + sc] : 0.0f;
            out[2 * i + c] += (a + (b - a) * frac) * g;
        }
        ++i;
        pos += step;
    }
    lastGain_ = target;
    // Catches a clip that ends exactly with the block, which the test at the top of the loop no
    // longer sees. A looping position may be stored past the end; the next call wraps it.
    if (!looping && pos >= static_cast<double>(len)) {
        transport_.state = VoiceState::Stopped;
        pos = static_cast<double>(len);
    }
    transport_.position = pos;
}

} // namespace engine
