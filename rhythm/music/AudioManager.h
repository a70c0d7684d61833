#pragma once
// Base of the music players. A player loads a track, starts it on the audio engine's DSP clock and
// tells the music clock: seconds of music played, read from the DSP clock (now or at the pause) minus
// the start time, standing still while paused and reading -1 while no clip is held. It also plays
// the two metronome clicks, steps the music volume and puts timed filters on the music.
//
// Two kinds: DoubleSourceAudioManager (music and clicks on two sources, a one-second track timer)
// and SingleSourceAudioManager (one source for both, a fade-out stop).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/core/ITimeHelperListener.h"
#include "frame/core/LogManager.h"
#include "rhythm/music/IAudioManagerListener.h"
#include "rhythm/sfx/SoundEffect.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioChorusFilter;
class AudioClip;
class AudioClipRequest;
class AudioFilter;
class AudioSource;
} // namespace engine

namespace game {

class GameOptionsData;
class TimeHelper;

class AudioManager : public engine::Component, public ITimeHelperListener {
public:
    static constexpr const char* TAG = "AudioManager";
    /// Step of SetVolumeDown and SetVolumeUp.
    static constexpr float VOLUME_CHANGE = 0.1f;
    /// The music clock while there is no music source or no clip.
    static constexpr double NO_MUSIC = -1.0;
    /// How long before its beat a metronome click goes to the mixer, scheduled on the beat's sample;
    /// at most half a beat, so that it never cuts the click before it.
    static constexpr float CLICK_SCHEDULE_LEAD = 0.1f;
    static constexpr const char* TAMBOURINE_METRONOME = "TambourineMetronome";
    static constexpr const char* BAGUETTE_METRONOME = "BaguetteMetronome";

    enum class State { STOP = 0, PLAY = 1, PAUSE = 2 };

    AudioManager();
    ~AudioManager() override;

    /// Stores the listener (none is allowed) and starts loading the two metronome clicks.
    virtual void Init(IAudioManagerListener* listener);
    virtual void ConfigureForBaguetteMetronome();
    virtual void ConfigureForTambourineMetronome();
    /// Puts the loaded clip on the music source from its start and starts it (StartPreparedMusic).
    virtual void PrepareMusic(bool loop);
    /// The music source plays, scheduled at DSP now, which becomes music time 0.
    virtual void StartPreparedMusic();
    /// Call only after Pause: the music plays on (a track that had ended stays ended) and the clock
    /// skips the paused span.
    virtual void Resume();
    virtual void Pause();
    /// The music was first seen playing: the clock restarts on the track's position, so that it
    /// reads what the track has played, and the listener is told.
    virtual void OnMusicStarted();
    /// The music source.
    virtual engine::AudioSource* GetAudioSource() const = 0;
    /// The click source.
    virtual engine::AudioSource* GetSecondaryAudioSource() const = 0;

    /// Watches for the music's start, waits for the track's load and prepares it. Started by the owner.
    engine::Routine LoadPrepareAndStartMusic(bool loop);
    /// The level's own length in seconds, which the track timer runs at least: a track that cannot
    /// be read (damaged, empty, missing) plays as silence of that length, and one that ends before
    /// it is followed by silence to it (warned). 0 leaves the track's own length and no silence,
    /// except in a level that plays indefinitely, whose unreadable track loops a silence instead.
    void SetLevelLength(int seconds) { levelLength = seconds; }
    /// Before the music routine: endless play loops the music; the music source is unmuted.
    void ConfigureForPlayingMusic(bool playIndefinitely);
    /// One click of the configured metronome clip, at DSP now.
    void PlayMetronomeBeat();
    /// One click starting on the sample of `dspTime` (DSP now when below 0).
    void PlayMetronomeBeatAt(double dspTime);
    /// Takes back a click scheduled at `dspTime` if it has not started yet.
    void CancelMetronomeBeat(double dspTime);
    void Stop();
    void SetVolumeDown();
    void SetVolumeUp();
    /// Puts a filter on the player's object for `duration` seconds of game time (none for OFFBEAT).
    void ApplySoundEffect(SoundEffect soundEffect, float duration);

    /// The music clock in seconds: -1 without a clip, 0 before the start, frozen while paused.
    float GetElapsedTime() const;
    /// What the music clock read at a past `instant` (Engine::InstantNow's time line): an instant
    /// before a pause reads as before the pause, one during it the paused value, one before the
    /// clock's latest start (or restart) the start's 0; an instant not yet come reads as now.
    float GetElapsedTimeAt(double instant) const;
    /// The DSP time at which the music clock reads `musicTime`, as the clock now runs.
    double DspTimeOfMusicTime(double musicTime) const { return startTime + musicTime; }
    bool IsPlaying() const;
    /// The music source is playing and has played samples.
    bool HasMusicStarted() const;
    /// The music source holds a clip and has played samples (also while paused).
    bool IsMainAudioSourcePlayingMusic() const;
    /// The state becomes STOP when the music source is not playing.
    void HandleMusicTimeEvents();

    /// One DSP buffer's duration in seconds, measured when the player is created.
    float EstimatedLatency() const { return estimatedLatency; }
    State GetCurrentState() const { return currentState; }
    /// The filter most recently put on the music, or null.
    engine::AudioFilter* CurrentSoundEffect() const;
    double StartTime() const { return startTime; }
    double PauseTime() const { return pauseTime; }
    int TrackDuration() const { return trackDuration; }

    /// The DSP clock the player reads; the audio engine's by default. Tests give their own.
    void SetDspClock(std::function<double()> clock) { dspClock = std::move(clock); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // The track timer (the two-source kind's) reports to the listener.
    void OnIntervalElapsed(TimeHelper& timeHelper, float intervalNumber) override;
    void OnTimerFinished(TimeHelper& timeHelper) override;

protected:
    double DspNow() const;
    /// The DSP clock at a past instant (the injected clock is taken to run with the instants).
    double DspAt(double instant) const;
    /// Seconds of the track the music source has played (0 without a clip).
    double PlayedSeconds() const;
    /// Notes that the clock's anchors change now; `restart` gives it a new origin.
    void MarkClock(bool restart);
    /// The clock's reading for `seconds` after its start: 0 up to half a sample after it.
    static float Reading(double seconds);
    void StartMusicLoad(const std::string& path);
    static GameOptionsData& Options();

    std::shared_ptr<engine::AudioClipRequest> musicLoadRequest;
    /// Seconds of the track timer; 0 takes the clip's length when the music is prepared.
    int trackDuration = 0;
    bool loop = false;
    double startTime = 0.0;
    double pauseTime = 0.0;
    engine::Handle<engine::AudioFilter> currentSoundEffect;
    float estimatedLatency = 0.0f;
    State currentState = State::STOP;
    std::shared_ptr<engine::AudioClipRequest> tambourineMetronomeBeatLoadRequest;
    std::shared_ptr<engine::AudioClipRequest> baguetteMetronomeBeatLoadRequest;
    IAudioManagerListener* listener = nullptr;
    LogManager& logManager;

private:
    void LoadMetronomesSounds();
    void ConfigureForMetronome(const std::shared_ptr<engine::AudioClipRequest>& request);
    engine::Routine WatchMusicStart();
    engine::Routine RemoveSoundEffectAfter(engine::Handle<engine::AudioFilter> filter, float duration);

    /// The loaded track, or silence in its place when it cannot be read and a length is set.
    std::shared_ptr<engine::AudioClip> LoadedTrack() const;
    /// The load gave a clip with samples.
    bool HasTrack() const;
    /// The music source holds a clip that played to its end and stopped there (not looping).
    bool HasTrackEnded() const;

    bool playIndefinitely = false;
    std::string trackPath;
    int levelLength = 0;
    // The chorus takes its final depth at the end of the frame it was put on.
    engine::Handle<engine::AudioChorusFilter> chorusToDeepen;
    std::function<double()> dspClock;

    // The anchors of the last few changes, so that a past instant reads what the clock showed then.
    struct ClockMark {
        double instant = 0.0;
        double startTime = 0.0;
        double pauseTime = 0.0;
        float value = 0.0f; // the clock's reading when the mark was made
        bool restart = false;
    };
    static constexpr size_t CLOCK_MARKS = 8;
    ClockMark clockMarks[CLOCK_MARKS];
    size_t clockMarkCount = 0; // marks made so far; the newest is at (count - 1) % CLOCK_MARKS
};

} // namespace game
