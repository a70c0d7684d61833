#pragma once
// A horlobomb's explosion. Its first trigger ends the blast's reach; its end, the explosion.
// Hidden when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class HorlobombExplosionFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_horlobomb_explosion";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
