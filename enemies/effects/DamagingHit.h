#pragma once
// The mark of a tap on an enemy (pooled under "Hit/DamagingHit.prefab"); it goes at its end.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

namespace game {

class DamagingHit : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_Hit";
    void OnHitFxEnded() override;
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
