#pragma once
// A looping sound effect with its fade-in and fade-out durations:
// { "Clip": "...", "Loop": true, "FadeInDuration": 0.5, "FadeOutDuration": 1 }.

#include "rhythm/sfx/SoundFxData.h"

namespace game {

class SoundFxLoopData : public SoundFxData {
public:
    bool IsPlaying = false;
    /// Seconds.
    float FadeInDuration = 0.0f;
    /// Seconds.
    float FadeOutDuration = 0.0f;

    SoundFxLoopData() = default;

    using SoundFxData::Play;
    SoundFxController* Play(std::shared_ptr<engine::AudioClip> clip, float fadeInDuration) override;
    void Stop(float fadeOutDuration) override;
    /// Play(Clip, FadeInDuration).
    void FadeIn();
    /// Stop(FadeOutDuration).
    void FadeOut();

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
