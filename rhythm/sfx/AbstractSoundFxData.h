#pragma once
// Base of the sound-effect assets: a small data asset that knows its clip and settings and plays
// itself on a controller taken from the shared pool (SoundFXPoolManager). Users load an asset by
// name ("FX/Scripted/DoorOpening") and keep their own copy, so each copy remembers its own controller.
// Defaults come from content/DataAssets/<name>.json: "Volume", "Pitch", "Loop" and the kind's clips
// as resource paths.

#include "engine/assets/DataAssets.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
}

namespace game {

class SoundFxController;

class AbstractSoundFxData : public engine::DataAsset {
public:
    static constexpr const char* TAG = "SoundFxData";

    float Volume = 0.5f;
    float Pitch = 1.0f;
    bool Loop = false;

    /// Takes a controller from the pool, sets it up with the clip and plays it, faded in over
    /// `fadeInDuration` seconds when that is above 0.
    virtual SoundFxController* Play(std::shared_ptr<engine::AudioClip> clip, float fadeInDuration);
    /// Fades out and frees the controller this asset last played on, unless that controller has gone
    /// back to the pool since (it may now play another asset's sound).
    virtual void Stop(float fadeOutDuration);

    /// The controller this asset last played on while it still holds it, else null.
    SoundFxController* controller() const;

    void FromJson(const nlohmann::json& json) override;

protected:
    AbstractSoundFxData() = default;
    void Remember(SoundFxController* controller);

private:
    engine::Handle<SoundFxController> controller_;
    // The pool's hand-out count of the controller when this asset took it.
    uint64_t controllerTurn_ = 0;
};

} // namespace game
