#pragma once
// The music player of the menus, the end-of-level jingles and the narrative tutorials: one source
// serves for the music and the metronome clicks (a click replaces the music clip), and the music
// can stop with a one-second fade. It owns no track timer.

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "rhythm/music/AudioManager.h"

#include <string>

namespace game {

class SingleSourceAudioManager : public AudioManager {
public:
    static constexpr const char* TAG = "SingleSourceAudioManager";
    static constexpr float FADE_OUT_DURATION = 1.0f;

    /// Set in the scene.
    engine::Handle<engine::AudioSource> AudioSource;

    using AudioManager::Init;
    using AudioManager::Stop;
    void Init(IAudioManagerListener* listener) override;
    /// No listener: the music clock stays anchored on the scheduled start.
    void Init(const std::string& trackPath);
    /// With a listener and the track timer's length in seconds (0 takes the clip's length).
    void Init(const std::string& trackPath, int trackDuration, IAudioManagerListener* listener);
    /// With `fade`, the volume falls to 0 over FADE_OUT_DURATION seconds, then the music stops and
    /// the volume is put back.
    void Stop(bool fade);

    engine::AudioSource* GetAudioSource() const override { return AudioSource.Get(); }
    engine::AudioSource* GetSecondaryAudioSource() const override { return AudioSource.Get(); }
};

} // namespace game
