#pragma once
// The waiting indicator (the recap's player rank): plays "Loader" and hides itself at its end.

#include "frame/fx/AbstractFx.h"

namespace game {

class LoaderFx : public AbstractFx {
public:
    static constexpr const char* FX = "Loader";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
