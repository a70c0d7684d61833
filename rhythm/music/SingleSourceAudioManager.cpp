/*
 * Runs music through one source and adds a fading stop to the base player. The fade lowers the
 * source's volume by a tween, and the real stop happens only when that tween completes.
 */
#include "rhythm/music/SingleSourceAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace game {

void SingleSourceAudioManager::Init(IAudioManagerListener* newListener) {
    AudioManager::Init(newListener);
}

void SingleSourceAudioManager::Init(const std::string& trackPath) {
    AudioManager::Init(nullptr);
    StartMusicLoad(trackPath);
}

void SingleSourceAudioManager::Init(const std::string& trackPath, int duration,
                                    IAudioManagerListener* newListener) {
    AudioManager::Init(newListener);
    trackDuration = duration;
    StartMusicLoad(trackPath);
}

void SingleSourceAudioManager::Stop(bool fade) {
    engine::AudioSource* source = GetAudioSource();
    if (!fade || source == nullptr) {
        Stop();
        return;
    }
    const float volume = source->volume();
    // The source may go away during the fade, so each callback looks it up again.
    engine::Handle<engine::AudioSource> faded(source);
    auto tween = engine::Tweens::Float(volume, 0.0f, FADE_OUT_DURATION, [faded](float v) {
        if (engine::AudioSource* s = faded.Get())
            s->SetVolume(v);
    });
    tween->SetTarget(this);
    // The volume returns only after the stop: 0.8 fades to 0, the music ends, then 0.8 is set for
    // the next track.
    tween->OnComplete([this, faded, volume] {
        Stop();
        if (engine::AudioSource* s = faded.Get())
            s->SetVolume(volume);
    });
}

} // namespace game
