/*
 * Mixes one object's voices into a block of interleaved stereo and runs its filters over the mix.
 * The voices form a list linked through their own fields, so adding or removing one allocates
 * nothing. Process adds to the output, so what is already in the block is kept.
 */
#include "engine/audio/AudioBus.h"

#include "engine/audio/AudioFilterDsp.h"
#include "engine/audio/AudioVoice.h"

#include <algorithm>

namespace engine {

AudioBus::AudioBus(int maxFrames) : buffer_(static_cast<size_t>(maxFrames) * 2, 0.0f) {}

// A voice on another bus must be removed there first: clearing its next here would cut that bus's
// list.
void AudioBus::AddVoice(AudioVoice* voice) {
    if (voice->bus == this)
        return;
    voice->bus = this;
    voice->next = nullptr;
    AudioVoice** tail = &voices_;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = voice;
}

void AudioBus::RemoveVoice(AudioVoice* voice) {
    // Walking the links lets one assignment unlink the head or a later voice alike.
    for (AudioVoice** link = &voices_; *link != nullptr; link = &(*link)->next) {
        if (*link == voice) {
            *link = voice->next;
            voice->next = nullptr;
            voice->bus = nullptr;
            return;
        }
    }
}

void AudioBus::SetChain(AudioFilterDsp* const* chain, int count) {
    chainCount_ = std::clamp(count, 0, AudioCommand::kMaxChain);
    for (int i = 0; i < chainCount_; ++i)
        chain_[i] = chain[i];
}

void AudioBus::Process(float* out, int frames, int64_t blockStart, int outputRate) {
    if (chainCount_ == 0) {
        for (AudioVoice* v = voices_; v != nullptr; v = v->next)
            v->Mix(out, frames, blockStart, outputRate);
        return;
    }
    // With filters the bus keeps running while its sources are silent, so echoes and reverb ring out.
    float* buf = buffer_.data();
    // The buffer holds 2 * maxFrames samples, so frames must not exceed the constructor's
    // maxFrames.
    std::fill(buf, buf + 2 * frames, 0.0f);
    for (AudioVoice* v = voices_; v != nullptr; v = v->next)
        v->Mix(buf, frames, blockStart, outputRate);
    for (int i = 0; i < chainCount_; ++i)
        chain_[i]->Process(buf, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] += buf[i];
}

void AudioBus::Publish() {
    for (AudioVoice* v = voices_; v != nullptr; v = v->next)
        v->Publish();
}

} // namespace engine
