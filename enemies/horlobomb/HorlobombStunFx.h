#pragma once
// The stars over a stunned horlobomb, shown from a knock-back to the end of its stun.
// Hidden when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class HorlobombStunFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_stun";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
