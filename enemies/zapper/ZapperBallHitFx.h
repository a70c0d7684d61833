#pragma once
// The spark of a zapper's ball on the site; destroyed with its ball when it ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class ZapperBallHitFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_zapper_ball_hit";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
