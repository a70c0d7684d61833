#include "rhythm/music/DoubleSourceAudioManager.h"

#include "engine/core/GameObject.h"
#include "frame/core/TimeHelper.h"

namespace game {

void DoubleSourceAudioManager::Init(IAudioManagerListener* newListener) {
    AudioManager::Init(newListener);
    // A second set-up keeps the one timer, so that seconds are not reported twice.
    if (!timeHelper)
        timeHelper = gameObject().AddComponent<TimeHelper>();
}

void DoubleSourceAudioManager::Init(const std::string& trackPath, bool playLoop,
                                    IAudioManagerListener* newListener) {
    Init(newListener);
    loop = playLoop;
    StartMusicLoad(trackPath);
}

void DoubleSourceAudioManager::Init(const std::string& trackPath, IAudioManagerListener* newListener,
                                    bool playLoop) {
    Init(trackPath, playLoop, newListener);
}

void DoubleSourceAudioManager::StartPreparedMusic() {
    if (TimeHelper* timer = timeHelper.Get())
        timer->InitTimer(
            this, [this] { return GetElapsedTime(); }, static_cast<float>(trackDuration), 1.0f);
    AudioManager::StartPreparedMusic();
}

void DoubleSourceAudioManager::OnMusicStarted() {
    // The timer's origin is the clock read now, before the restart below.
    if (TimeHelper* timer = timeHelper.Get())
        timer->StartTimer();
    AudioManager::OnMusicStarted();
}

} // namespace game
