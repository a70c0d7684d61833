#pragma once
// The mark shown on an enemy hit by an EMP pulse (pooled under "Hit/EmpHitFx.prefab"). At the end
// of its animation its sprite fades out over 0.5 s, then the effect destroys its object.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <string>

namespace game {

class HitEmpFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_hit_emp";
    /// Pool key of the mark's template.
    static constexpr const char* EMP_HIT_FX = "Hit/EmpHitFx.prefab";
    /// Seconds of the fade that follows the animation.
    static constexpr float FADE_OUT_DURATION = 0.5f;

    /// A reused mark starts opaque, whatever fade its last use left running.
    void Show() override;
    void OnHitFxEnded() override;
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
