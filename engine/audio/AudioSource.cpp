/*
 * Turns calls on the main thread into commands for one voice on the audio thread. SendTransport
 * first runs each transport command on a local copy of the state, then sends it. Current answers
 * from that copy until the engine has processed the last command, and from the values the voice
 * published after that. Level settings skip the queue and go straight into the voice's atomics.
 * OnEnable adds the voice to a bus, OnDisable stops and removes it, and Release hands voice and
 * clip to the engine, after which no transport call may follow.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

AudioSource::AudioSource() : engine_(&AudioEngine::Instance()), voice_(std::make_unique<AudioVoice>()) {}

AudioSource::~AudioSource() {
    Release();
}

VoiceTransport AudioSource::Current() const {
    // If the last command got number 7 and the audio thread has processed 6, the published values
    // still predate it, so the shadow answers.
    if (engine_->ProcessedSeq() < lastSeq_)
        return shadow_;
    VoiceTransport t;
    t.state = static_cast<VoiceState>(voice_->publishedState.load(std::memory_order_relaxed));
    t.position = voice_->publishedPosition.load(std::memory_order_relaxed);
    // The voice does not publish this flag, so it comes from the shadow as the last command left
    // it.
    t.pausedBeforeStart = shadow_.pausedBeforeStart;
    return t;
}

void AudioSource::SendTransport(AudioCommand::Type type, int64_t startSample, double position) {
    // Starting from Current rather than the old shadow takes in progress made on the audio thread,
    // such as a clip that has run out since the last command.
    VoiceTransport next = Current();
    next.Apply(type, position, clip_ ? clip_->samples() : 0);
    AudioCommand c;
    c.type = type;
    c.voice = voice_.get();
    c.startSample = startSample;
    c.position = position;
    if (type == AudioCommand::Type::SetClip)
        c.clip = clip_.get();
    // The shadow and lastSeq_ change together, after Current has been read with the old pair.
    shadow_ = next;
    lastSeq_ = engine_->Send(c);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again is ignored, so it does not stop a playing source.
    if (clip == clip_)
        return;
    // The audio thread may still read the old samples until it has taken the new clip.
    std::shared_ptr<AudioClip> old = std::move(clip_);
    // clip_ must hold the new clip before the command goes out, because SendTransport takes both
    // the pointer and the length from it.
    clip_ = std::move(clip);
    SendTransport(AudioCommand::Type::SetClip);
    engine_->Retire(std::move(old));
}

void AudioSource::Play() {
    PlayScheduled(-1.0);
}

void AudioSource::PlayScheduled(double dspTime) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource",
                     fmt::format("{}: cannot play a disabled audio source", gameObject().name()));
        return;
    }
    if (!clip_)
        return;
    // Any negative time becomes -1, which ApplyCommand raises to the start of the block. Otherwise
    // 2.5 s at 48000 Hz gives sample 120000.
    const int64_t start = dspTime < 0.0 ? -1 : std::llround(dspTime * engine_->OutputSampleRate());
    SendTransport(AudioCommand::Type::Play, start);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    PlayScheduled(engine_->DspTime() + std::max(0.0f, delaySeconds));
}

void AudioSource::Pause() {
    SendTransport(AudioCommand::Type::Pause);
}

void AudioSource::UnPause() {
    SendTransport(AudioCommand::Type::UnPause);
}

void AudioSource::Stop() {
    SendTransport(AudioCommand::Type::Stop);
}

bool AudioSource::isPlaying() const {
    return Current().IsPlaying();
}

int AudioSource::timeSamples() const {
    return static_cast<int>(Current().position);
}

void AudioSource::SetTimeSamples(int samples) {
    SendTransport(AudioCommand::Type::SetPosition, -1, static_cast<double>(std::max(0, samples)));
}

float AudioSource::time() const {
    if (!clip_)
        return 0.0f;
    return static_cast<float>(Current().position / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_)
        return;
    // Rounding down to a whole frame lets MixFrom use its straight copy when the rates match. 0.5
    // s of a 44100 Hz clip gives frame 22050.
    SendTransport(AudioCommand::Type::SetPosition, -1,
                  std::floor(static_cast<double>(std::max(0.0f, seconds)) * clip_->frequency()));
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_->volume.store(volume_, std::memory_order_relaxed);
}

void AudioSource::SetPitch(float pitch) {
    // NaN and infinity fall back to normal speed, and negative pitch becomes 0.
    pitch_ = std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f;
    voice_->pitch.store(pitch_, std::memory_order_relaxed);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    voice_->loop.store(loop, std::memory_order_relaxed);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    voice_->mute.store(mute, std::memory_order_relaxed);
}

void AudioSource::OnEnable() {
    // The bus is kept while the source is disabled and given back in Release, so enabling again
    // does not acquire it twice.
    if (bus_ == nullptr) {
        busOwner_ = &gameObject();
        bus_ = engine_->AcquireBus(busOwner_);
    }
    AudioCommand c;
    c.type = AudioCommand::Type::AddVoice;
    c.voice = voice_.get();
    c.bus = bus_;
    engine_->Send(c);
    registered_ = true;
    // Play comes after AddVoice so that the voice is added before it is told to start. This runs
    // on every enable, not just the first.
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable() {
    // A disabled source goes silent and back to its start.
    Stop();
    if (registered_) {
        AudioCommand c;
        c.type = AudioCommand::Type::RemoveVoice;
        c.voice = voice_.get();
        engine_->Send(c);
        registered_ = false;
    }
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Release() {
    // OnDestroy and the destructor both come here; the emptied voice_ makes the second call do
    // nothing.
    if (!voice_)
        return;
    if (registered_) {
        AudioCommand c;
        c.type = AudioCommand::Type::RemoveVoice;
        c.voice = voice_.get();
        engine_->Send(c);
        registered_ = false;
    }
    // Until the audio thread has seen the removal it may still touch the voice and its clip.
    engine_->Retire(std::shared_ptr<AudioVoice>(std::move(voice_)));
    engine_->Retire(std::move(clip_));
    if (bus_ != nullptr) {
        engine_->ReleaseBus(busOwner_);
        bus_ = nullptr;
        busOwner_ = nullptr;
    }
}

} // namespace engine
