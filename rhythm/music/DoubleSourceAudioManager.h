#pragma once
// The music player of the level and calibration scenes: music and metronome clicks on two sources,
// and a one-second track timer on the music clock that tells the listener each second of music and
// the end of the track.

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "frame/core/TimeHelper.h"
#include "rhythm/music/AudioManager.h"

#include <string>

namespace game {

class DoubleSourceAudioManager : public AudioManager {
public:
    static constexpr const char* TAG = "DoubleSourceAudioManager";

    /// Set in the scene: the music source and the click source.
    engine::Handle<engine::AudioSource> MainAudioSource;
    engine::Handle<engine::AudioSource> SecondaryAudioSource;

    using AudioManager::Init;
    /// The base set-up, then the track timer on the player's own object.
    void Init(IAudioManagerListener* listener) override;
    /// The calibration's set-up.
    void Init(const std::string& trackPath, bool loop, IAudioManagerListener* listener);
    /// The level's set-up.
    void Init(const std::string& trackPath, IAudioManagerListener* listener, bool loop);

    void StartPreparedMusic() override;
    void OnMusicStarted() override;
    engine::AudioSource* GetAudioSource() const override { return MainAudioSource.Get(); }
    engine::AudioSource* GetSecondaryAudioSource() const override { return SecondaryAudioSource.Get(); }

    TimeHelper* GetTimeHelper() const { return timeHelper.Get(); }

private:
    engine::Handle<TimeHelper> timeHelper;
};

} // namespace game
