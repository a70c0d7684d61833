#pragma once
// The hard campaign's bottom border: a lightning flash that settles into a glow until hidden.

#include "frame/fx/AbstractFx.h"

namespace game {

class HardModeMapBottomFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_map_hard_bottom";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
