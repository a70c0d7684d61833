#pragma once
// The hard campaign's frame around the level description panel: a lightning flash that settles into a glow
// until hidden.

#include "frame/fx/AbstractFx.h"

namespace game {

class HardModeLevelDescriptionPanelFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_map_hard_level_panel";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
