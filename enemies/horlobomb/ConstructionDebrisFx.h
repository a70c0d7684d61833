#pragma once
// Debris flying off the scaffolding when a horlobomb blows up on the site.
// Hidden when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class ConstructionDebrisFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_construction_debris";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
