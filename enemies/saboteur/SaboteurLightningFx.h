#pragma once
// The lightning that strikes a Mk5 once the tower is complete; it goes when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class SaboteurLightningFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_lightning";

    void OnHitFxEnded() override { Kill(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
