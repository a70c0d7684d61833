/*
 * Plays an intro and its loop on two sources timed by the DSP clock. Play stores the start time,
 * and the loop's start is computed from it and the intro's length. Pause records when the sound
 * was held, and Resume compares that moment with the intro's end to choose which source goes on.
 * Stop and FadeOut deal with the loop first, then leave the intro and the return to the pool to
 * the base.
 */
#include "rhythm/sfx/SoundFxIntroLoopController.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "frame/saves/GameOptionsData.h"

namespace game {

void SoundFxIntroLoopController::OnCreate() {
    SoundFxController::OnCreate();
    EnsureLoopSource();
}

engine::AudioSource* SoundFxIntroLoopController::EnsureLoopSource() {
    if (engine::AudioSource* source = loopAudioSource.Get())
        return source;
    // The order matters: the base adopts a source it finds on the object, so a loop source added
    // first would be taken for the intro's.
    EnsureSource(); // the intro's source is the object's first
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetBypassListenerEffects(true);
    loopAudioSource = source;
    return source;
}

double SoundFxIntroLoopController::DspNow() const {
    return dspClock ? dspClock() : engine::AudioEngine::Instance().DspTime();
}

double SoundFxIntroLoopController::IntroLength() const {
    engine::AudioSource* intro = audioSource.Get();
    // Without a clip or with a pitch of 0 or less the length is 0, so the loop is scheduled at the
    // start time and the division below never meets a zero pitch.
    if (intro == nullptr || !intro->clip() || intro->pitch() <= 0.0f)
        return 0.0;
    // 88200 samples at 44100 Hz last 2 seconds at pitch 1 and 1 second at pitch 2.
    return static_cast<double>(intro->clip()->samples()) / intro->clip()->frequency() / intro->pitch();
}

void SoundFxIntroLoopController::SetSourceProperties(std::shared_ptr<engine::AudioClip> intro,
                                                     std::shared_ptr<engine::AudioClip> loop, float volume,
                                                     float pitch) {
    // Runs first because it also loads the options record, which is used below without a null
    // check.
    SoundFxController::SetSourceProperties(std::move(intro), volume, pitch, false);
    engine::AudioSource* source = EnsureLoopSource();
    if (loopPitchTween) {
        loopPitchTween->Kill();
        loopPitchTween.reset();
    }
    source->SetClip(std::move(loop));
    source->SetVolume(gameOptionsData->SfxVolume);
    source->SetPitch(pitch);
    source->SetLoop(true);
    source->SetSpatialBlend(0.0f);
    source->SetPlayOnAwake(false);
    source->SetRolloffMode(engine::AudioRolloffMode::Linear);
    paused = false;
}

void SoundFxIntroLoopController::Play() {
    engine::AudioSource* intro = EnsureSource();
    engine::AudioSource* loop = EnsureLoopSource();
    played = true;
    state = State::PLAYING;
    paused = false;
    // One clock reading serves both sources; a second reading could be later and leave a gap
    // before the loop.
    startTime = DspNow();
    intro->PlayScheduled(startTime);
    loop->PlayScheduled(startTime + IntroLength());
    playedClip = intro->clip() ? intro->clip()->name() : std::string();
}

void SoundFxIntroLoopController::Pause() {
    pauseTime = DspNow();
    paused = true;
    SoundFxController::Pause();
    if (engine::AudioSource* loop = loopAudioSource.Get())
        loop->Pause();
}

void SoundFxIntroLoopController::Resume() {
    if (!paused)
        return; // nothing held: a resume without a pause would move the loop for nothing
    paused = false;
    state = State::PLAYING;
    engine::AudioSource* intro = audioSource.Get();
    engine::AudioSource* loop = loopAudioSource.Get();
    const double now = DspNow();
    const double introEnd = startTime + IntroLength();
    // Start 10, intro 4 seconds, paused at 12, resumed at 20: 12 is before 14, so the start moves
    // by 8 to 18 and the loop is scheduled at 22, after the 2 seconds of intro still left.
    if (pauseTime < introEnd) {
        // The intro goes on at once, and the loop still starts where the intro ends.
        startTime += now - pauseTime;
        if (intro != nullptr)
            intro->PlayScheduled(now);
        if (loop != nullptr) {
            // Drops the schedule made before the pause, at 14 in that example.
            loop->Stop();
            loop->PlayScheduled(startTime + IntroLength());
        }
    } else if (loop != nullptr) {
        loop->PlayScheduled(now);
    }
}

void SoundFxIntroLoopController::Stop(bool free) {
    paused = false;
    if (loopPitchTween) {
        loopPitchTween->Kill();
        loopPitchTween.reset();
    }
    if (engine::AudioSource* loop = loopAudioSource.Get()) {
        loop->SetLoop(false);
        loop->Stop();
    }
    // Called after the loop is silent, because it may give the controller back to the pool.
    SoundFxController::Stop(free);
}

void SoundFxIntroLoopController::FadeOut(bool free, float duration) {
    // Makes a Resume during the fade return early instead of scheduling the sources again.
    paused = false;
    if (engine::AudioSource* loop = loopAudioSource.Get()) {
        loop->SetLoop(false);
        engine::Handle<engine::AudioSource> faded(loop);
        // The loop slides in its own slot, beside the intro's slide, which the base starts with
        // the same duration. Only the base's slide frees the controller.
        SlidePitch(loopPitchTween, loop, 0.0f, duration, [faded] {
            if (engine::AudioSource* s = faded.Get())
                s->Stop();
        });
    }
    SoundFxController::FadeOut(free, duration);
}

} // namespace game
