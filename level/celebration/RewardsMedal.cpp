/*
 * Plays one medal's entrance as a single tween sequence. OnCreate resolves the images and the
 * flash and loads the landing sound that the later steps use. ShowMedal remembers the slot, moves
 * the object to the bottom of the screen and chains the fade, the rise, a pause and the drop. The
 * two move methods build and return nested sequences without keeping them; ShowMedal holds the
 * whole in sequence_ so that the next show can kill it.
 */
#include "level/celebration/RewardsMedal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/ViewportUtils.h"

namespace game {

void RewardsMedal::OnCreate() {
    if (engine::GameObject* medal = MedalGameObject.Get())
        medalImage = medal->GetComponent<engine::Image>();
    if (engine::GameObject* halo = HaloGameObject.Get())
        haloImage = halo->GetComponent<engine::Image>();
    if (engine::GameObject* flash = FlashFxGameObject.Get())
        flashFx = flash->GetComponent<FlashFx>();
    medalReachedSlotSoundFx = SoundFxData::LoadCopy(MEDAL_REACHED_SLOT);
}

void RewardsMedal::ShowMedal(float f, std::shared_ptr<SoundFxData> medalToCenterSoundFx) {
    engine::Transform& self = transform();
    // The slot is wherever the object stands at this moment, so it must be read before the move
    // below overwrites it, and the medal must be resting on its slot when ShowMedal is called.
    const engine::Vec3 slot = self.localPosition();
    // The camera's screen height in the interface's units (pixels at the reference size), so that
    // the medal starts as low in a small window as in a large one.
    float screenHeight = ViewportUtils::GetCameraScreenSize().y;
    if (engine::Canvas* canvas = GetComponentInParent<engine::Canvas>())
        screenHeight /= canvas->rootCanvas()->scaleFactor();
    // A screen 1920 pixels high with a scale factor of 2 gives 960 units, so the medal starts at y
    // -480.
    self.SetLocalPosition({0.0f, -screenHeight / 2.0f, 1.0f});

    // A show still running would drive the same transform as the new one.
    if (sequence_)
        sequence_->Kill();
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(&gameObject());
    // It shows where it starts; the rise waits for the fade, so a medal never flies in unseen.
    if (engine::Image* image = medalImage.Get()) {
        image->SetEnabled(true);
        image->SetColor(image->color().WithAlpha(0.0f));
        sequence->Append(
            engine::Tweens::Fade(*image, 1.0f, MedalFadeInDuration * f)->SetEase(engine::Ease::Linear));
    } else {
        // With no image to fade, the same time passes as an empty interval, so the later steps
        // keep their timing.
        sequence->AppendInterval(MedalFadeInDuration * f);
    }
    sequence->Append(MoveMedalToCenter(f, std::move(medalToCenterSoundFx)));
    sequence->AppendInterval(MedalPauseAtCenterDuration * f);
    sequence->Append(MoveMedalToPosition(f, slot));
    // Runs after the drop has ended; the halo is lit before the listener is told.
    sequence->AppendCallback([this] {
        if (engine::Image* halo = haloImage.Get())
            halo->SetEnabled(true);
        if (Listener != nullptr)
            Listener->OnMedalReachedSlot();
    });
    sequence_ = sequence;
}

std::shared_ptr<engine::Sequence>
RewardsMedal::MoveMedalToCenter(float f, std::shared_ptr<SoundFxData> medalToCenterSoundFx) {
    engine::Transform& self = transform();
    engine::Transform* parent = self.parent();
    const float parentY = parent != nullptr ? parent->localPosition().y : 0.0f;
    auto* parentRect =
        parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const float parentHeight = parentRect != nullptr ? parentRect->rect().height : 0.0f;

    auto rise = engine::Tweens::NewSequence();
    rise->Append(engine::Tweens::Scale(self, MedalScaleUpFactor, MedalMoveToCenterDuration * f)
                     ->SetEase(MedalMoveToCenterEase));
    // The target is local to the parent: a parent at y 300 with a height of 1000 gives y -700.
    rise->Join(
        engine::Tweens::MoveLocal(self, {0.0f, parentY - parentHeight, 1.0f}, MedalMoveToCenterDuration * f)
            ->SetEase(MedalMoveToCenterEase));
    // Scale and move share one duration, so this fires when both have ended.
    rise->AppendCallback([this, sound = std::move(medalToCenterSoundFx)] {
        if (sound)
            sound->Play();
        if (FlashFx* flash = flashFx.Get())
            flash->Show();
    });
    return rise;
}

std::shared_ptr<engine::Sequence> RewardsMedal::MoveMedalToPosition(float f, engine::Vec3 slot) {
    engine::Transform& self = transform();
    auto drop = engine::Tweens::NewSequence();
    // Appended ahead of the tweens, so the sound starts with the drop and not on landing.
    drop->AppendCallback([this] {
        if (medalReachedSlotSoundFx)
            medalReachedSlotSoundFx->Play();
    });
    drop->Append(
        engine::Tweens::Scale(self, 1.0f, MedalMoveToPositionDuration * f)->SetEase(MedalMoveToPositionEase));
    drop->Join(engine::Tweens::MoveLocal(self, {slot.x, slot.y, 0.0f}, MedalMoveToPositionDuration * f)
                   ->SetEase(MedalMoveToPositionEase));
    return drop;
}

} // namespace game
