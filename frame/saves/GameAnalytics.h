#pragma once
// The analytics file's record ("gameAnalytics").

#include <nlohmann/json_fwd.hpp>

namespace game {

class GameAnalytics {
public:
    /// Seconds spent in levels, summed at every level end.
    float FirstGameLoopDuration{0.0f};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
