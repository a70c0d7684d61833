#pragma once
// The slice trail of a swipe: the object follows the finger in world space and its TrailRenderer
// draws the fading ribbon; the first move of each swipe plays one random clip of
// "FX/Scripted/SliceFx" (loaded on first use), so each swipe sounds once.
//
// Template set-up: the object carries an engine::TrailRenderer (the "FX/SliceFx" template of
// ControlsTemplates).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/fx/TrailRenderer.h"

#include <memory>

namespace game {

class SoundFxRandomData;

class SliceFX : public engine::Component {
public:
    static constexpr const char* SLICE_SOUND_FX = "FX/Scripted/SliceFx";

    /// A new swipe: the trail jumps to the point (screen pixels), emits from an empty ribbon and the
    /// next move sounds.
    void Init(engine::Vec2 screenPoint);
    void MoveTo(engine::Vec2 screenPoint);
    /// Ends the emission; the ribbon fades by itself.
    void Stop();
    void PlaySound();
    /// The world point under a screen point, at z 0.
    engine::Vec3 ToWorldPoint(engine::Vec2 screenPoint) const;

    bool shouldPlaySound() const { return shouldPlaySound_; }
    engine::TrailRenderer* trailRenderer() const { return trailRenderer_.Get(); }
    /// Times the slice sound was asked to play (whether or not a clip sounded).
    int soundPlayCount() const { return soundPlayCount_; }

private:
    engine::Handle<engine::TrailRenderer> trailRenderer_;
    std::shared_ptr<SoundFxRandomData> sliceSoundFx;
    bool shouldPlaySound_ = false;
    int soundPlayCount_ = 0;
};

} // namespace game
