#pragma once
// A smoke of the hard campaign's dressing, billowing in one of two ways drawn at random each time it
// shows.

#include "frame/fx/AbstractFx.h"

#include <string>

namespace game {

class HardModeMapSmokeFx : public AbstractFx {
public:
    static constexpr const char* FX_PREFIX = "Map_hard_smoke_fx_";
    static constexpr const char* RANDOM_INDEX = "randomIndex";

    /// The base Show, then draws 1 or 2, hands it to the animator's "randomIndex" and plays that
    /// state.
    void Show() override;
    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_PREFIX + std::to_string(randomIndex); }

    int RandomIndex() const { return randomIndex; }

private:
    int randomIndex = 1;
};

} // namespace game
