#pragma once
// The live construction counters (data asset "InGameConstructionData"), the working store of the
// construction points holder, which resets it when it starts. Not read from JSON.

#include "engine/assets/DataAssets.h"
#include "frame/records/LevelMode.h"

namespace game {

class InGameConstructionData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "InGameConstructionData";

    /// Construction points in the scaffolding gauge.
    int CurrentConstructionPoints = 0;
    /// Protection points of the fever shield.
    int CurrentProtectionPoints = 0;
    /// Floors whose points have been validated.
    int LastValidatedFloor = 0;
    /// Floors built.
    int LastBuiltFloor = 0;
    game::LevelMode LevelMode = game::LevelMode::NORMAL;
};

} // namespace game
