#pragma once
// The debris a thief sucks up while it steals: shown at the first steal, stopped when it flees or dies.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class ThiefDebrisFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_thief_debris";
    static constexpr const char* ANIM_PARAM_IS_STOPPED = "isStopped";

    bool IsShown = false;

    void OnEnable() override;
    void Show() override;
    /// Stops the animation and hides the sprite; IsShown stays set.
    void Stop();
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
