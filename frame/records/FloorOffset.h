#pragma once
// Placement correction of a floor sprite, in sprite pixels. The first key is "Vertical" with a
// capital V, the second "horizontal": content must spell them so.

#include <nlohmann/json_fwd.hpp>

namespace game {

class FloorOffset {
public:
    /// Pixels by which the floor overlaps the floor below.
    int Vertical{0};
    /// Horizontal shift: half of this many pixels.
    int Horizontal{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
