/*
 * Drives one audio source for the pool. SetSourceProperties prepares the source, then Play or
 * FadeIn starts it, and Stop or FadeOut ends it, handing the controller back when asked to. Fades
 * move the pitch, not the volume, through SlidePitch. The state field decides whether the late
 * update may take a silent source for a finished sound.
 */
#include "rhythm/sfx/SoundFxController.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "frame/saves/GameOptionsData.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game {

SoundFxController::SoundFxController() = default;

SoundFxController::~SoundFxController() = default;

engine::AudioSource* SoundFxController::EnsureSource() {
    if (engine::AudioSource* source = audioSource.Get())
        return source;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr)
        source = gameObject().AddComponent<engine::AudioSource>();
    source->SetBypassListenerEffects(true);
    audioSource = source;
    return source;
}

void SoundFxController::OnCreate() {
    EnsureSource();
    gameOptionsData = &engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
}

void SoundFxController::OnStart() {
    // A controller that its asset already played is not started again here: the sound began a
    // frame ago, and restarting it now would be heard as a stutter.
    if (!played)
        Play();
}

void SoundFxController::OnLateUpdate() {
    engine::AudioSource* source = audioSource.Get();
    // Only PLAYING counts. A paused source is silent without being finished, and a fade-out has
    // set STOPPED and frees the controller itself when its slide ends.
    if (state == State::PLAYING && (source == nullptr || !source->isPlaying()))
        Stop(true);
}

void SoundFxController::Play() {
    engine::AudioSource* source = EnsureSource();
    if (source == nullptr)
        return;
    played = true;
    state = State::PLAYING;
    source->Play();
    playedClip = source->clip() ? source->clip()->name() : std::string();
}

void SoundFxController::FadeIn(float duration) {
    engine::AudioSource* source = EnsureSource();
    if (source == nullptr)
        return;
    // Read before it is zeroed, because it is the slide's target; the source's properties must
    // therefore be set first. With pitch 1.2 and duration 0.5 the sound starts at 0 and reaches
    // 1.2 after half a second.
    const float pitch = source->pitch();
    source->SetPitch(0.0f);
    Play();
    SlidePitch(pitchTween, source, pitch, duration, nullptr);
}

void SoundFxController::FadeOut(bool free, float duration) {
    // Set at once although the source goes on sounding, so the late update leaves the controller
    // alone. It stays in the pool's used list until the slide completes, and so cannot be handed
    // out in the middle of a fade.
    state = State::STOPPED;
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr)
        return;
    playedClip.clear();
    // The slide can outlive the source, so its end works through a handle and checks it again.
    engine::Handle<engine::AudioSource> faded(source);
    SlidePitch(pitchTween, source, 0.0f, duration, [this, faded, free] {
        if (engine::AudioSource* s = faded.Get())
            s->Stop();
        if (free)
            SoundFXPoolManager::Instance().FreeController(this);
    });
}

void SoundFxController::Stop(bool free) {
    state = State::STOPPED;
    // A slide left running would go on changing the pitch, and the end of a fade-out would later
    // stop and free a controller that may already play another sound.
    if (pitchTween) {
        pitchTween->Kill();
        pitchTween.reset();
    }
    if (engine::AudioSource* source = audioSource.Get())
        source->Stop();
    playedClip.clear();
    // Comes last, when the source is silent and the fields are reset, because from here on the
    // pool may hand the controller out again.
    if (free)
        SoundFXPoolManager::Instance().FreeController(this);
}

void SoundFxController::Pause() {
    state = State::PAUSED;
    if (engine::AudioSource* source = audioSource.Get())
        source->Pause();
}

void SoundFxController::Resume() {
    // UnPause, not Play: a source that is still sounding (a fade-out) must not restart.
    if (engine::AudioSource* source = audioSource.Get())
        source->UnPause();
    state = State::PLAYING;
}

void SoundFxController::SetSourceProperties(std::shared_ptr<engine::AudioClip> clip, float volume,
                                            float pitch, bool loop) {
    engine::AudioSource* source = EnsureSource();
    // The options record is also loaded here, for a controller set up before its creation step has
    // run.
    if (gameOptionsData == nullptr)
        gameOptionsData = &engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    // A slide left from the previous sound would overwrite the pitch set below.
    if (pitchTween) {
        pitchTween->Kill();
        pitchTween.reset();
    }
    source->SetClip(std::move(clip));
    source->SetVolume(GetFavoriteVolume(volume));
    source->SetPitch(pitch);
    source->SetLoop(loop);
    source->SetSpatialBlend(0.0f);
    source->SetPlayOnAwake(false);
    source->SetRolloffMode(engine::AudioRolloffMode::Linear);
}

void SoundFxController::SlidePitch(std::shared_ptr<engine::Tween>& slot, engine::AudioSource* source,
                                   float to, float duration, std::function<void()> done) {
    // One slide per slot: two at once would both write the pitch. The new one starts from the
    // pitch reached so far, so a fade-out begun during a fade-in goes down from there without a
    // jump.
    if (slot)
        slot->Kill();
    // Getter and setter hold a handle, not the raw pointer. If the source is destroyed during the
    // slide, the getter gives 0 and the setter does nothing.
    engine::Handle<engine::AudioSource> target(source);
    auto tween = engine::Tweens::To([target] { return target ? target->pitch() : 0.0f; },
                                    [target](float p) {
                                        if (engine::AudioSource* s = target.Get())
                                            s->SetPitch(p);
                                    },
                                    to, duration);
    tween->SetTarget(this);
    if (done)
        tween->OnComplete(std::move(done));
    slot = tween;
}

bool SoundFxController::IsPlaying(const SoundFxData& soundFxData) const {
    engine::AudioSource* source = audioSource.Get();
    // Compares clip objects, not names, so two assets that share one clip object both match. The
    // null test keeps an asset without a clip from matching a source without one.
    return source != nullptr && source->clip() && source->clip() == soundFxData.Clip && source->isPlaying();
}

bool SoundFxController::IsPlaying(const std::string& clipName) const {
    engine::AudioSource* source = audioSource.Get();
    return source != nullptr && source->clip() && source->clip()->name() == clipName && source->isPlaying();
}

void SoundFxController::ChangePitch(float pitch) {
    if (engine::AudioSource* source = audioSource.Get())
        source->SetPitch(pitch);
}

float SoundFxController::GetFavoriteVolume(float /*volume*/) const {
    const GameOptionsData& options = gameOptionsData != nullptr
                                         ? *gameOptionsData
                                         : engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    return options.SfxVolume;
}

bool SoundFxController::IsPaused(const SoundFxData& soundFxData) const {
    engine::AudioSource* source = audioSource.Get();
    return source != nullptr && source->clip() && source->clip() == soundFxData.Clip &&
           state == State::PAUSED;
}

} // namespace game
