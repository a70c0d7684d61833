#pragma once
// The hard campaign's top border: a lightning flash that settles into a glow until hidden.

#include "frame/fx/AbstractFx.h"

namespace game {

class HardModeMapTopFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_map_hard_top";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
