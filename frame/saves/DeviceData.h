#pragma once
// A few device measures (data asset "DeviceData"), one instance for the run.

#include "engine/assets/DataAssets.h"
#include "engine/core/Vec2.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class DeviceData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "DeviceData";

    /// Screen size in pixels.
    engine::Vec2 ScreenSize;
    /// Width / height.
    float ScreenRatio = 0.0f;
    /// Heads-up display margins in pixels; the enemy alerts keep their signs below the top one.
    float InGameTopMargin = 0.0f;
    float InGameBottomMargin = 0.0f;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
