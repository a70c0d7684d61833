#include "engine/audio/AudioFilter.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFilterDsp.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioFilter::AudioFilter(std::unique_ptr<AudioFilterDsp> dsp)
    : engine_(&AudioEngine::Instance()), dsp_(std::move(dsp)) {}

AudioFilter::~AudioFilter() {
    Release();
}

int AudioFilter::OutputRate() {
    return AudioEngine::Instance().OutputSampleRate();
}

void AudioFilter::OnEnable() {
    if (busOwner_ == nullptr) {
        busOwner_ = &gameObject();
        engine_->AcquireBus(busOwner_);
    }
    if (everEnabled_) {
        // Back in the chain: start from silence, not from the memories it had when it left.
        AudioCommand c;
        c.type = AudioCommand::Type::ResetFilter;
        c.dsp = dsp_.get();
        engine_->Send(c);
    }
    everEnabled_ = true;
    engine_->RebuildChain(*busOwner_);
}

void AudioFilter::OnDisable() {
    if (busOwner_ != nullptr)
        engine_->RebuildChain(*busOwner_);
}

void AudioFilter::OnDestroy() {
    Release();
}

void AudioFilter::Release() {
    if (!dsp_)
        return;
    // The chain without this filter was sent by OnDisable; the audio thread may read it until then.
    engine_->Retire(std::shared_ptr<AudioFilterDsp>(std::move(dsp_)));
    if (busOwner_ != nullptr) {
        engine_->ReleaseBus(busOwner_);
        busOwner_ = nullptr;
    }
}

} // namespace engine
