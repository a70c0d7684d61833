/*
 * Moves a trail object along a swipe given in screen points and plays one sound per swipe. Init
 * arms the sound and restarts the ribbon, the first MoveTo plays the sound and disarms it, and
 * Stop ends the emission.
 */
#include "level/controls/SliceFX.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "rhythm/sfx/SoundFxRandomData.h"

namespace game {

void SliceFX::Init(engine::Vec2 screenPoint) {
    if (!trailRenderer_)
        trailRenderer_ = GetComponent<engine::TrailRenderer>();
    transform().SetPosition(ToWorldPoint(screenPoint));
    if (engine::TrailRenderer* trail = trailRenderer_.Get()) {
        trail->SetEmitting(true);
        // Cleared after the object has moved, so the jump from the last swipe's end is not left in
        // the ribbon.
        trail->Clear();
    }
    shouldPlaySound_ = true;
}

void SliceFX::MoveTo(engine::Vec2 screenPoint) {
    transform().SetPosition(ToWorldPoint(screenPoint));
    if (shouldPlaySound_)
        PlaySound();
}

void SliceFX::PlaySound() {
    // Disarmed here rather than in MoveTo, so a direct call also uses up the swipe's sound.
    shouldPlaySound_ = false;
    if (!sliceSoundFx)
        sliceSoundFx =
            std::make_shared<SoundFxRandomData>(engine::DataAssets::Load<SoundFxRandomData>(SLICE_SOUND_FX));
    ++soundPlayCount_;
    sliceSoundFx->Play();
}

void SliceFX::Stop() {
    if (engine::TrailRenderer* trail = trailRenderer_.Get())
        trail->SetEmitting(false);
}

engine::Vec3 SliceFX::ToWorldPoint(engine::Vec2 screenPoint) const {
    const engine::Vec3 world = ViewportUtils::GetScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {world.x, world.y, 0.0f};
}

} // namespace game
