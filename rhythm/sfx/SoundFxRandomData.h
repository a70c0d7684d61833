#pragma once
// A sound effect that plays one clip drawn at random from a list: { "Clips": ["FX/Scripted/Hit1", ...] }.
// An empty list is a content error: it is logged when the asset loads, and Play then plays nothing.

#include "rhythm/sfx/AbstractSoundFxData.h"

#include <memory>
#include <vector>

namespace game {

class SoundFxRandomData : public AbstractSoundFxData {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;

    SoundFxRandomData() = default;

    using AbstractSoundFxData::Play;
    /// One of the clips, drawn uniformly (a single clip without a draw), on a pooled controller.
    /// Null, with a warning, when there is no clip.
    SoundFxController* Play();

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
