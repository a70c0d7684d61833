#pragma once
// Confetti over a new floor (and the recap's medals): plays "FX_confettis" and hides itself at its
// end. Animations() is the animator definition its objects are set up with.

#include "engine/anim/AnimatorDefinition.h"
// AbstractFx.h reads its image handle inline, so the image must be a complete type here.
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <memory>

namespace game {

class ConfettisFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_confettis";
    static constexpr const char* IDLE = "Idle";
    /// Seconds of the burst.
    static constexpr float DURATION = 1.0f;

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }

    /// "Idle" (default) and "FX_confettis", which bursts the sprite out, lets it fall and fades it,
    /// then raises "OnHitFxEnded".
    static std::shared_ptr<const engine::AnimatorDefinition> Animations();
};

} // namespace game
