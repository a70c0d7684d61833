#include "rhythm/music/AudioManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/MathsUtils.h"
#include "frame/saves/GameOptionsData.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

AudioManager::AudioManager() : logManager(LogManager::Instance()) {}

AudioManager::~AudioManager() = default;

GameOptionsData& AudioManager::Options() {
    return engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
}

double AudioManager::DspNow() const {
    return dspClock ? dspClock() : engine::AudioEngine::Instance().DspTime();
}

double AudioManager::DspAt(double instant) const {
    if (dspClock) {
        const double now = dspClock();
        const double back = engine::Engine::Current().InstantNow() - instant;
        return back > 0.0 ? std::max(0.0, now - back) : now;
    }
    return engine::AudioEngine::Instance().DspTimeAt(instant);
}

void AudioManager::MarkClock(bool restart) {
    ClockMark& mark = clockMarks[clockMarkCount % CLOCK_MARKS];
    mark.instant = engine::Engine::Current().InstantNow();
    mark.startTime = startTime;
    mark.pauseTime = pauseTime;
    mark.value = Reading((pauseTime != 0.0 ? pauseTime : DspNow()) - startTime);
    mark.restart = restart;
    ++clockMarkCount;
}

float AudioManager::GetElapsedTimeAt(double instant) const {
    engine::AudioSource* source = GetAudioSource();
    if (source == nullptr || !source->clip())
        return static_cast<float>(NO_MUSIC);
    if (clockMarkCount == 0)
        return GetElapsedTime();
    instant = std::min(instant, engine::Engine::Current().InstantNow());
    auto reading = [&](const ClockMark& mark) {
        return Reading((mark.pauseTime != 0.0 ? mark.pauseTime : DspAt(instant)) - mark.startTime);
    };
    // Newest first; a restart is a wall: nothing before it reads a time of the earlier origin, only
    // the new origin's, up to its value at the restart.
    const size_t kept = std::min(clockMarkCount, CLOCK_MARKS);
    for (size_t i = 0; i < kept; ++i) {
        const ClockMark& mark = clockMarks[(clockMarkCount - 1 - i) % CLOCK_MARKS];
        if (instant >= mark.instant)
            return reading(mark);
        if (mark.restart)
            return std::min(reading(mark), mark.value);
        if (i + 1 == kept)
            return mark.value;
    }
    return GetElapsedTime();
}

void AudioManager::OnCreate() {
    engine::AudioEngine& audio = engine::AudioEngine::Instance();
    estimatedLatency =
        static_cast<float>(audio.BufferLength()) / static_cast<float>(audio.OutputSampleRate());
    logManager.LogInfo(TAG, fmt::format("Estimated latency {}", estimatedLatency));
}

void AudioManager::Init(IAudioManagerListener* newListener) {
    listener = newListener;
    LoadMetronomesSounds();
}

void AudioManager::LoadMetronomesSounds() {
    tambourineMetronomeBeatLoadRequest = engine::AudioClip::LoadAsync(TAMBOURINE_METRONOME);
    baguetteMetronomeBeatLoadRequest = engine::AudioClip::LoadAsync(BAGUETTE_METRONOME);
}

void AudioManager::StartMusicLoad(const std::string& path) {
    trackPath = path;
    musicLoadRequest = engine::AudioClip::LoadAsync(path);
}

void AudioManager::ConfigureForBaguetteMetronome() {
    ConfigureForMetronome(baguetteMetronomeBeatLoadRequest);
}

void AudioManager::ConfigureForTambourineMetronome() {
    ConfigureForMetronome(tambourineMetronomeBeatLoadRequest);
}

void AudioManager::ConfigureForMetronome(const std::shared_ptr<engine::AudioClipRequest>& request) {
    engine::AudioSource* source = GetSecondaryAudioSource();
    if (source == nullptr)
        return;
    source->SetClip(request ? request->clip() : nullptr);
    source->SetTimeSamples(0);
    source->SetMute(false);
    source->SetVolume(Options().MusicVolume);
}

void AudioManager::PlayMetronomeBeat() {
    if (engine::AudioSource* source = GetSecondaryAudioSource())
        source->PlayScheduled(DspNow());
}

void AudioManager::PlayMetronomeBeatAt(double dspTime) {
    if (engine::AudioSource* source = GetSecondaryAudioSource())
        source->PlayScheduled(dspTime >= 0.0 ? dspTime : DspNow());
}

void AudioManager::CancelMetronomeBeat(double dspTime) {
    engine::AudioSource* source = GetSecondaryAudioSource();
    if (source != nullptr && dspTime > DspNow())
        source->Stop();
}

engine::Routine AudioManager::LoadPrepareAndStartMusic(bool playLoop) {
    StartRoutine(WatchMusicStart());
    while (!musicLoadRequest || !musicLoadRequest->isDone())
        co_await engine::NextFrame{};
    PrepareMusic(playLoop);
}

engine::Routine AudioManager::WatchMusicStart() {
    // Music shorter than a frame has ended before any frame could see it playing: it started too.
    while (!HasMusicStarted() && !HasTrackEnded())
        co_await engine::NextFrame{};
    if (listener != nullptr)
        OnMusicStarted();
}

void AudioManager::ConfigureForPlayingMusic(bool endless) {
    engine::AudioSource* source = GetAudioSource();
    if (endless) {
        playIndefinitely = true;
        if (source != nullptr)
            source->SetLoop(true);
    }
    if (source != nullptr)
        source->SetMute(false);
}

void AudioManager::PrepareMusic(bool playLoop) {
    engine::AudioSource* source = GetAudioSource();
    pauseTime = 0.0;
    if (source != nullptr) {
        source->SetClip(LoadedTrack());
        source->SetTimeSamples(0);
        // Silence loops, so that however long a frame it is seen playing before it ends.
        source->SetLoop(playLoop || playIndefinitely || (!HasTrack() && levelLength > 0));
        source->SetVolume(Options().MusicVolume);
        if (trackDuration == 0 && source->clip())
            trackDuration = MathsUtils::RoundToEven(source->clip()->length());
        // Music that ends before its level would stop the seconds, and the level with them: the
        // clock counts on after the clip, so the level's own length is waited for in silence. An
        // endless level loops its own track and keeps that track's seconds.
        if (trackDuration < levelLength && (!HasTrack() || !playIndefinitely)) {
            if (HasTrack())
                engine::Log::Warning(TAG, fmt::format("The music {} lasts {} s, less than its level's {} s; "
                                                      "silence plays to the level's end",
                                                      trackPath, trackDuration, levelLength));
            trackDuration = levelLength;
        }
    }
    StartPreparedMusic();
}

bool AudioManager::HasTrack() const {
    const std::shared_ptr<engine::AudioClip> clip = musicLoadRequest ? musicLoadRequest->clip() : nullptr;
    return clip != nullptr && clip->samples() > 0;
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadedTrack() const {
    if (HasTrack() || (levelLength <= 0 && !playIndefinitely))
        return musicLoadRequest ? musicLoadRequest->clip() : nullptr;
    // An endless level has no length: its silence loops for as long as it plays.
    const std::string silence = levelLength > 0 ? fmt::format("{} s of silence play", levelLength)
                                                : std::string("silence plays, looped,");
    engine::Log::Error(TAG,
                       fmt::format("The music {} cannot be played; {} in its place", trackPath, silence));
    // A second of silence, looped, is enough: the clock counts on to the level's length, so a long
    // length never costs its whole silence. A low rate keeps even that small.
    constexpr int SILENCE_RATE = 1000;
    return engine::AudioClip::Create("silence", std::vector<float>(SILENCE_RATE), 1, SILENCE_RATE);
}

void AudioManager::StartPreparedMusic() {
    startTime = DspNow();
    MarkClock(true);
    if (engine::AudioSource* source = GetAudioSource())
        source->PlayScheduled(startTime);
    currentState = State::PLAY;
}

void AudioManager::OnMusicStarted() {
    currentState = State::PLAY;
    // The clock restarts on what the track has played: the frame that first sees it playing comes
    // up to a frame after its first sample, and a clock set to 0 there would lag the sound by that
    // frame, more at a low frame rate than at a high one. The track began on a sample. The silence
    // that stands for unreadable music has nothing to be heard by, and its loop may have come round
    // before a long frame saw it: its scheduled start stands, as does that of a track already ended.
    if (HasTrack() && !HasTrackEnded()) {
        const double rate = engine::AudioEngine::Instance().OutputSampleRate();
        startTime = std::round((DspNow() - PlayedSeconds()) * rate) / rate;
        MarkClock(true);
    }
    if (listener != nullptr)
        listener->OnMusicStarted();
}

void AudioManager::Pause() {
    currentState = State::PAUSE;
    if (engine::AudioSource* source = GetAudioSource())
        source->Pause();
    pauseTime = DspNow();
    MarkClock(false);
}

void AudioManager::Resume() {
    currentState = State::PLAY;
    const double now = DspNow();
    // An ended track stays ended: played again, the source would start it over from its first sample.
    if (IsMainAudioSourcePlayingMusic() && !HasTrackEnded())
        GetAudioSource()->PlayScheduled(now);
    startTime += now - pauseTime;
    pauseTime = 0.0;
    MarkClock(false);
}

void AudioManager::Stop() {
    currentState = State::STOP;
    if (engine::AudioSource* source = GetAudioSource())
        source->Stop();
}

void AudioManager::SetVolumeDown() {
    if (engine::AudioSource* source = GetAudioSource())
        source->SetVolume(source->volume() - VOLUME_CHANGE);
}

void AudioManager::SetVolumeUp() {
    if (engine::AudioSource* source = GetAudioSource())
        source->SetVolume(source->volume() + VOLUME_CHANGE);
}

float AudioManager::GetElapsedTime() const {
    engine::AudioSource* source = GetAudioSource();
    if (source == nullptr || !source->clip())
        return static_cast<float>(NO_MUSIC);
    return Reading((pauseTime != 0.0 ? pauseTime : DspNow()) - startTime);
}

float AudioManager::Reading(double seconds) {
    // The track starts on a sample and has played nothing before it: up to half a sample after the
    // start the clock reads 0 exactly. An instant found again from a single-precision reading (a
    // script's tap on the music's 0) lies a few nanoseconds to either side of the start, and a tap
    // stamped 0 is no tap; it must not count at one frame rate and not at another.
    const double halfSample = 0.5 / engine::AudioEngine::Instance().OutputSampleRate();
    return seconds > halfSample ? static_cast<float>(seconds) : 0.0f;
}

double AudioManager::PlayedSeconds() const {
    engine::AudioSource* source = GetAudioSource();
    // The position itself, not its whole samples: a clip at another rate than the output's would
    // otherwise put the clock up to a sample off.
    return source != nullptr && source->clip() ? static_cast<double>(source->time()) : 0.0;
}

bool AudioManager::IsPlaying() const {
    engine::AudioSource* source = GetAudioSource();
    return source != nullptr && source->isPlaying();
}

bool AudioManager::HasMusicStarted() const {
    engine::AudioSource* source = GetAudioSource();
    return source != nullptr && source->isPlaying() && source->timeSamples() > 0;
}

bool AudioManager::IsMainAudioSourcePlayingMusic() const {
    engine::AudioSource* source = GetAudioSource();
    return source != nullptr && source->clip() && source->timeSamples() > 0;
}

bool AudioManager::HasTrackEnded() const {
    engine::AudioSource* source = GetAudioSource();
    return source != nullptr && source->clip() && !source->loop() && !source->isPlaying() &&
           source->timeSamples() >= source->clip()->samples();
}

void AudioManager::HandleMusicTimeEvents() {
    if (!IsPlaying())
        currentState = State::STOP;
}

void AudioManager::OnUpdate() {
    // A track that is not looping ended by itself.
    if (IsMainAudioSourcePlayingMusic() && currentState == State::PLAY && !GetAudioSource()->isPlaying())
        currentState = State::STOP;
}

void AudioManager::OnLateUpdate() {
    if (engine::AudioChorusFilter* chorus = chorusToDeepen.Get())
        chorus->SetDepth(0.9f);
    chorusToDeepen.Reset();
}

engine::AudioFilter* AudioManager::CurrentSoundEffect() const {
    return currentSoundEffect.Get();
}

void AudioManager::ApplySoundEffect(SoundEffect soundEffect, float duration) {
    engine::AudioFilter* filter = nullptr;
    engine::GameObject& owner = gameObject();
    switch (soundEffect) {
    case SoundEffect::LOWPASS: {
        auto* lowPass = owner.AddComponent<engine::AudioLowPassFilter>();
        lowPass->SetCutoffFrequency(800.0f);
        lowPass->SetLowpassResonanceQ(1.0f);
        filter = lowPass;
        break;
    }
    case SoundEffect::HIGHPASS: {
        auto* highPass = owner.AddComponent<engine::AudioHighPassFilter>();
        highPass->SetCutoffFrequency(1000.0f);
        highPass->SetHighpassResonanceQ(6.0f);
        filter = highPass;
        break;
    }
    case SoundEffect::CHORUS: {
        auto* chorus = owner.AddComponent<engine::AudioChorusFilter>();
        chorus->SetDryMix(0.8f);
        chorus->SetWetMix1(0.8f);
        chorus->SetWetMix2(0.8f);
        chorus->SetWetMix3(0.8f);
        chorus->SetDelay(80.0f);
        chorus->SetRate(0.8f);
        chorus->SetDepth(0.8f);
        chorusToDeepen = chorus;
        filter = chorus;
        break;
    }
    case SoundEffect::REVERB: {
        auto* reverb = owner.AddComponent<engine::AudioReverbFilter>();
        reverb->SetDryLevel(-6000.0f);
        reverb->SetRoom(0.0f);
        reverb->SetRoomHF(0.0f);
        reverb->SetRoomLF(0.0f);
        reverb->SetDecayTime(2.0f);
        reverb->SetDecayHFRatio(1.0f);
        reverb->SetReflectionsLevel(-1000.0f);
        reverb->SetReflectionsDelay(0.0f);
        reverb->SetReverbLevel(500.0f);
        reverb->SetReverbDelay(0.0f);
        reverb->SetHFReference(5000.0f);
        reverb->SetLFReference(250.0f);
        reverb->SetDiffusion(100.0f);
        reverb->SetDensity(20.0f);
        filter = reverb;
        break;
    }
    case SoundEffect::ECHO: {
        auto* echo = owner.AddComponent<engine::AudioEchoFilter>();
        echo->SetDelay(100.0f);
        echo->SetDecayRatio(0.7f);
        echo->SetWetMix(0.8f);
        echo->SetDryMix(0.8f);
        filter = echo;
        break;
    }
    case SoundEffect::OFFBEAT:
        // The level plays off-beat clicks instead; the removal below finds nothing of its own.
        break;
    }
    if (filter != nullptr)
        currentSoundEffect = filter;
    StartRoutine(RemoveSoundEffectAfter(engine::Handle<engine::AudioFilter>(filter), duration));
}

engine::Routine AudioManager::RemoveSoundEffectAfter(engine::Handle<engine::AudioFilter> filter,
                                                     float duration) {
    co_await engine::WaitForSeconds{duration};
    engine::AudioFilter* own = filter.Get();
    if (own == nullptr)
        co_return;
    if (currentSoundEffect == own)
        currentSoundEffect.Reset();
    // Out of the chain from this frame's sound on; the component itself goes at the end of the frame.
    own->SetEnabled(false);
    engine::Destroy(own);
}

void AudioManager::OnIntervalElapsed(TimeHelper& /*timeHelper*/, float /*intervalNumber*/) {
    if (listener != nullptr)
        listener->OnMusicTimeSecondElapsed();
}

void AudioManager::OnTimerFinished(TimeHelper& /*timeHelper*/) {
    if (listener != nullptr)
        listener->OnMusicFinished();
}

} // namespace game
