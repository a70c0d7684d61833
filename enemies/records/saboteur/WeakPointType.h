#pragma once
// The saboteur's weak points: a button to tap, or a line to swipe along.

#include "engine/core/Vec2.h"
#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class WeakPointType {
    TAP = 0,
    HORIZONTAL = 1,
    VERTICAL = 2,
    DIAGONAL_FROM_TOP_LEFT = 3,
    DIAGONAL_FROM_BOTTOM_LEFT = 4,
};

template <> struct EnumNames<WeakPointType> {
    static constexpr std::array<std::pair<WeakPointType, std::string_view>, 5> values{{
        {WeakPointType::TAP, "TAP"},
        {WeakPointType::HORIZONTAL, "HORIZONTAL"},
        {WeakPointType::VERTICAL, "VERTICAL"},
        {WeakPointType::DIAGONAL_FROM_TOP_LEFT, "DIAGONAL_FROM_TOP_LEFT"},
        {WeakPointType::DIAGONAL_FROM_BOTTOM_LEFT, "DIAGONAL_FROM_BOTTOM_LEFT"},
    }};
};

/// The line a swipe must follow ((0, 0) for the button).
inline engine::Vec2 WeakPointDirection(WeakPointType type) {
    switch (type) {
    case WeakPointType::HORIZONTAL:
        return {1.0f, 0.0f};
    case WeakPointType::VERTICAL:
        return {0.0f, 1.0f};
    case WeakPointType::DIAGONAL_FROM_TOP_LEFT:
        return {1.0f, -1.0f};
    case WeakPointType::DIAGONAL_FROM_BOTTOM_LEFT:
        return {1.0f, 1.0f};
    default:
        return {0.0f, 0.0f};
    }
}

/// The turn of the point sprite, in degrees.
inline float WeakPointRotation(WeakPointType type) {
    switch (type) {
    case WeakPointType::VERTICAL:
        return 90.0f;
    case WeakPointType::DIAGONAL_FROM_TOP_LEFT:
        return -45.0f;
    case WeakPointType::DIAGONAL_FROM_BOTTOM_LEFT:
        return 45.0f;
    default:
        return 0.0f;
    }
}

} // namespace game
