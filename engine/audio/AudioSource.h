#pragma once
// Plays a clip on the object's sound (its filters apply in the order they were added). Play,
// PlayScheduled to the exact output sample, Pause / UnPause (holding the position), Stop (back to the
// start), and the level settings, which take effect at the next block. The answers (isPlaying, the
// position) come from the audio thread once it has seen the last command, and from the commands
// themselves until then.

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioBus;
class AudioClip;
class AudioEngine;
class GameObject;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Assigning a clip stops the source and puts it at the clip's start.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// Starts at the next block: a stopped or ended source from its current position (0 after Stop),
    /// a paused one from where it paused, a playing one from the start.
    void Play();
    /// Starts at the output sample of `dspTime` (DspTime seconds); a time already mixed starts at the next
    /// block.
    void PlayScheduled(double dspTime);
    /// PlayScheduled(DspTime() + delaySeconds).
    void PlayDelayed(float delaySeconds);
    void Pause();
    void UnPause();
    void Stop();

    /// Playing or waiting for its scheduled start (not while paused).
    bool isPlaying() const;
    /// Position in clip frames.
    int timeSamples() const;
    void SetTimeSamples(int samples);
    /// Position in seconds.
    float time() const;
    void SetTime(float seconds);

    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// 0 and up; 0 holds the position.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Kept for the scenes that set them; the game mixes in plain stereo.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    bool bypassListenerEffects() const { return bypassListenerEffects_; }
    void SetBypassListenerEffects(bool bypass) { bypassListenerEffects_ = bypass; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceTransport Current() const;
    void SendTransport(AudioCommand::Type type, int64_t startSample = -1, double position = 0.0);
    void Release();

    AudioEngine* engine_;
    std::unique_ptr<AudioVoice> voice_;
    std::shared_ptr<AudioClip> clip_;
    const GameObject* busOwner_ = nullptr;
    AudioBus* bus_ = nullptr;
    bool registered_ = false;

    VoiceTransport shadow_;
    uint64_t lastSeq_ = 0;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool bypassListenerEffects_ = false;
};

} // namespace engine
