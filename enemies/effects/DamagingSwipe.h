#pragma once
// The mark of a swipe across an enemy ("Enemies/DamagingSwipe"); it destroys itself at its end.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class DamagingSwipe : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_hit_swipe";
    void OnHitFxEnded() override { Kill(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
