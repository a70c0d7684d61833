#pragma once
// The settings file's record ("gameSettings"); its keys are the member names.

#include "frame/saves/GameOptions.h"
#include "frame/saves/RateUsInfo.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace game {

class GameSettings {
public:
    /// The largest latency a calibration or the latency entry saves, seconds; a file holding a
    /// latency outside 0 to this is refused.
    static constexpr float MAX_LATENCY = 1.0f;

    /// Version number of the game last used.
    int Version{0};
    /// Calibrated touch latency, seconds.
    float Latency{0.0f};
    /// A calibration or a manual latency entry was saved.
    bool IsCalibrated{false};
    /// True until the first calibration is complete.
    bool IsFirstLaunch{false};
    /// Version at the last calibration.
    int LastCalibrationVersion{0};
    /// None until options are saved once.
    std::optional<game::GameOptions> GameOptions{};
    std::optional<game::RateUsInfo> RateUsInfo{};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
