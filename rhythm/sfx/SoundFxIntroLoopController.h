#pragma once
// A pooled player of an intro followed by a loop: the intro on the first source, the loop on a
// second one scheduled on the DSP clock at the intro's end, so the loop follows the intro to the
// sample. It never frees itself; its asset's Stop or a scene change does.

#include "rhythm/sfx/SoundFxController.h"

#include <memory>

namespace game {

class SoundFxIntroLoopController : public SoundFxController {
public:
    static constexpr const char* TAG = "SoundFxIntroLoopController";

    /// The base creation step, then the loop's own source.
    void OnCreate() override;
    /// Never frees itself.
    void OnLateUpdate() override {}

    /// Intro and loop sources, both at the options' effect volume (the `volume` given does not count,
    /// as for every pooled effect), with the pitch; the loop source loops.
    void SetSourceProperties(std::shared_ptr<engine::AudioClip> intro,
                             std::shared_ptr<engine::AudioClip> loop, float volume, float pitch);
    /// The intro at DSP now, the loop at now + the intro's length at this pitch.
    void Play() override;
    void Pause() override;
    /// Goes on with the intro (the loop moved by the time paused) if the intro was still sounding
    /// when paused, else with the loop.
    void Resume() override;
    void Stop(bool free) override;
    void FadeOut(bool free, float duration) override;

    engine::AudioSource* GetLoopAudioSource() const { return loopAudioSource.Get(); }
    double StartTime() const { return startTime; }
    double PauseTime() const { return pauseTime; }

    /// The DSP clock the controller schedules on; the audio engine's by default. Tests give their own.
    void SetDspClock(std::function<double()> clock) { dspClock = std::move(clock); }

private:
    engine::AudioSource* EnsureLoopSource();
    double DspNow() const;
    /// Seconds of the intro at the intro source's pitch.
    double IntroLength() const;

    engine::Handle<engine::AudioSource> loopAudioSource;
    double startTime = 0.0;
    double pauseTime = 0.0;
    bool paused = false;
    std::shared_ptr<engine::Tween> loopPitchTween;
    std::function<double()> dspClock;
};

} // namespace game
