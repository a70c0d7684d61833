#pragma once
// Fever settings of the levels' common file.

#include <nlohmann/json_fwd.hpp>

namespace game {

class LevelsFeverConfiguration {
public:
    /// The fever shield's maximum of protection points.
    int ShieldMaxProtectionPoints{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
