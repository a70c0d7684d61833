#pragma once
// The sparks over an electrocuted saboteur; its first trigger starts the smokes. Hidden when its animation
// ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class SaboteurElectrocutionFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_electrocuted";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
