#pragma once
// One celebration medal: it fades in at the bottom of the screen, then grows while it rises to the
// centre, pauses, then drops into its slot, where its halo lights and its listener is told. Every duration is
// multiplied by the factor given, so that it moves at normal speed while the world is slowed by
// the same factor.
//
// Scene set-up: an interface object placed on its slot, a child of the medals' container (not of
// the slot): the container's local y less its rectangle's height is where the medal pauses, the
// screen's centre. MedalGameObject and HaloGameObject carry Images.

#include "enemies/effects/FlashFx.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "level/celebration/IRewardsMedalListener.h"
#include "rhythm/sfx/SoundFxData.h"

#include <memory>

namespace game {

class RewardsMedal : public engine::Component {
public:
    static constexpr const char* MEDAL_REACHED_SLOT = "FX/Scripted/MedalReachedSlot";

    float MedalFadeInDuration = 0.2f;
    float MedalMoveToCenterDuration = 0.5f;
    float MedalScaleUpFactor = 2.0f;
    engine::Ease MedalMoveToCenterEase = engine::Ease::OutCirc;
    float MedalPauseAtCenterDuration = 1.0f;
    float MedalMoveToPositionDuration = 0.2f;
    engine::Ease MedalMoveToPositionEase = engine::Ease::InOutQuad;
    engine::Handle<engine::GameObject> FlashFxGameObject;
    engine::Handle<engine::GameObject> MedalGameObject;
    engine::Handle<engine::GameObject> HaloGameObject;
    IRewardsMedalListener* Listener = nullptr;

    void OnCreate() override;
    /// The sound plays when the medal reaches the centre; it may be null.
    void ShowMedal(float timePauseFactor, std::shared_ptr<SoundFxData> medalToCenterSoundFx);
    /// The rise: it grows to MedalScaleUpFactor while it moves to the centre; there the sound plays
    /// and the flash shows.
    std::shared_ptr<engine::Sequence> MoveMedalToCenter(float timePauseFactor,
                                                        std::shared_ptr<SoundFxData> medalToCenterSoundFx);
    /// The drop: back to its own size and into `slot` (z 0), the reached-slot sound as it starts.
    std::shared_ptr<engine::Sequence> MoveMedalToPosition(float timePauseFactor, engine::Vec3 slot);

    const std::shared_ptr<engine::Sequence>& sequence() const { return sequence_; }

private:
    engine::Handle<FlashFx> flashFx;
    engine::Handle<engine::Image> medalImage;
    engine::Handle<engine::Image> haloImage;
    std::shared_ptr<SoundFxData> medalReachedSlotSoundFx;
    std::shared_ptr<engine::Sequence> sequence_;
};

} // namespace game
