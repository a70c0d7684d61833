#pragma once
// The spark of a dummy's tickle between the dummy and its worker; it hides at its end and waits,
// pooled, for the next tickle.

#include "frame/fx/AbstractFx.h"

namespace game {

class DummyTickleFx : public AbstractFx {
public:
    static constexpr const char* FX = "FX_dummy_hit";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
