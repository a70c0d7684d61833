#pragma once
// A smoke that billows over an overheating enemy (the horlobomb's two, the saboteur's four): it
// fades in over a second and billows until its owner hides it.

#include "engine/anim/AnimatorDefinition.h"
// AbstractFx.h reads its image handle inline, so the image must be a complete type here.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <memory>
#include <string>

namespace game {

class EnemySmokeFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_smoke_horlobomb";
    static constexpr const char* IDLE = "Idle";
    /// Seconds of the fade-in.
    static constexpr float FADE_IN_DURATION = 1.0f;
    /// Seconds of one billow of the looping smoke.
    static constexpr float BILLOW_DURATION = 0.8f;

    /// The sprite fades in to full from where it stands, linearly, while the smoke shows.
    void FadeIn();
    /// Hidden at once and clear again, so that the next FadeIn starts from nothing.
    void HideClear();
    void OnHitFxEnded() override;
    std::string GetFx() const override { return FX_STATE; }

    /// "Idle" and the looping smoke state.
    static std::shared_ptr<const engine::AnimatorDefinition> Animations();
};

} // namespace game
