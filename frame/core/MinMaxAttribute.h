#pragma once
// Marks a two-value range field for the scene editor; it has no effect at run time.

namespace game {

class MinMaxAttribute {
public:
    constexpr MinMaxAttribute(float min, float max) : Min(min), Max(max) {}

    float Min;
    float Max;
    bool ShowEditRange = false;
    bool ShowDebugValues = false;
};

} // namespace game
