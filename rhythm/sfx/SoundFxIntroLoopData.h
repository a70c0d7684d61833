#pragma once
// An intro clip followed, to the sample, by a looping clip: { "Clip": intro, "LoopClip": loop }.

#include "rhythm/sfx/SoundFxLoopData.h"

#include <memory>

namespace game {

class SoundFxIntroLoopData : public SoundFxLoopData {
public:
    std::shared_ptr<engine::AudioClip> LoopClip;

    SoundFxIntroLoopData() = default;

    using SoundFxLoopData::Play;
    /// The intro and its loop on a pooled intro-loop controller.
    SoundFxController* Play() override;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
