#pragma once
// The speeds of one sniffer version.

#include <nlohmann/json.hpp>

namespace game {

class SnifferSpeedConfiguration {
public:
    /// Speed along the path, in the path follower's units (world units per second).
    int Path = 0;
    /// Gravity scale of the fall at the path's end.
    int FallGravity = 0;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
