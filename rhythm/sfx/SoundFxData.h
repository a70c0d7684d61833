#pragma once
// A sound effect of one clip. Its defaults file names the clip: { "Clip": "FX/Scripted/DoorOpening" }.

#include "rhythm/sfx/AbstractSoundFxData.h"

#include <memory>

namespace game {

class SoundFxData : public AbstractSoundFxData {
public:
    /// A private copy of the named data asset, so that its owner's controller is its own.
    static std::shared_ptr<SoundFxData> LoadCopy(const char* name);

    std::shared_ptr<engine::AudioClip> Clip;

    SoundFxData() = default;

    using AbstractSoundFxData::Play;
    /// Play(Clip, 0).
    virtual SoundFxController* Play();

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
