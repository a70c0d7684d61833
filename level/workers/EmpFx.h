#pragma once
// The EMP pulse's animation. Each pulse that ends (its animation's end, or a stop) counts in
// EmpNumber, so the generator knows when every pulse it fired is over.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "frame/fx/AbstractFx.h"

#include <string>

namespace game {

class EmpFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_EMP";

    /// Pulses whose animation has ended.
    int EmpNumber() const { return empNumber; }

    /// Ends a pulse still animating.
    void Stop();
    /// The animator stays off until the first pulse, so a stop before any pulse counts nothing.
    void OnCreate() override;
    void OnHitFxEnded() override;
    std::string GetFx() const override { return FX_STATE; }

private:
    int empNumber = 0;
};

} // namespace game
