#pragma once
// Told by a music player about the music: each second played, the end of the track timer, and the
// moment the music was first seen playing (the music clock has just been set back to 0).

namespace game {

class IAudioManagerListener {
public:
    virtual ~IAudioManagerListener() = default;
    virtual void OnMusicTimeSecondElapsed() = 0;
    virtual void OnMusicFinished() = 0;
    virtual void OnMusicStarted() = 0;
};

} // namespace game
