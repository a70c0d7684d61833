#pragma once
// A pooled player of sound effects: one audio source (added if its object has none, listener
// effects bypassed) at the options' effect volume. A one-shot that ends by itself goes back to the
// pool in the frame after its end; a paused one is never freed that way.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Tween;
} // namespace engine

namespace game {

class GameOptionsData;
class SoundFxData;

class SoundFxController : public engine::Component {
public:
    static constexpr const char* TAG = "SoundFxController";

    enum class State { PLAYING = 0, PAUSED = 1, STOPPED = 2 };

    SoundFxController();
    ~SoundFxController() override;

    /// Creation step: takes the source and the options record.
    void OnCreate() override;
    /// Start step: plays a controller nobody has played yet (the pool's are played as they are taken).
    void OnStart() override;
    /// After-frame step: a sound that ended by itself frees its controller.
    void OnLateUpdate() override;

    virtual void Play();
    /// Stops at once; with `free` the controller goes back to the pool once the pitch has slid to 0
    /// over `duration` seconds and the source has stopped.
    virtual void FadeOut(bool free, float duration);
    virtual void Stop(bool free);
    virtual void Pause();
    /// Plays on from where it paused.
    virtual void Resume();

    /// The clip, the options' effect volume (the asset's own `volume` does not count), the pitch and
    /// the loop; plain stereo, linear roll-off, not played yet.
    void SetSourceProperties(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch, bool loop);
    /// Starts at pitch 0 and slides back to the source's pitch over `duration` seconds.
    void FadeIn(float duration);

    bool IsPlaying(const SoundFxData& soundFxData) const;
    /// The source's clip has that name and is playing.
    bool IsPlaying(const std::string& clipName) const;
    void ChangePitch(float pitch);
    /// The volume these controllers play at, whatever an asset asks: the options' effect volume.
    float GetFavoriteVolume(float volume) const;
    /// The source holds that asset's clip and the controller is paused.
    bool IsPaused(const SoundFxData& soundFxData) const;

    State GetState() const { return state; }
    const std::string& PlayedClip() const { return playedClip; }
    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }
    /// How many times the pool has handed this controller out.
    uint64_t Turn() const { return turn; }

protected:
    engine::AudioSource* EnsureSource();
    /// Slides the pitch of `source` to `to` over `duration`, replacing `slot`'s previous slide; then `done`.
    void SlidePitch(std::shared_ptr<engine::Tween>& slot, engine::AudioSource* source, float to,
                    float duration, std::function<void()> done);

    engine::Handle<engine::AudioSource> audioSource;
    GameOptionsData* gameOptionsData = nullptr;
    State state = State::STOPPED;
    std::string playedClip;
    bool played = false;
    std::shared_ptr<engine::Tween> pitchTween;

private:
    friend class SoundFXPoolManager;
    uint64_t turn = 0;
};

} // namespace game
