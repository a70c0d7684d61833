#pragma once
// The axis along which an AnimatedItem moves, named in the decor's animation records.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class AnimationOrientation {
    Vertical = 0,
    Horizontal = 1,
};

template <> struct EnumNames<AnimationOrientation> {
    static constexpr std::array<std::pair<AnimationOrientation, std::string_view>, 2> values{{
        {AnimationOrientation::Vertical, "Vertical"},
        {AnimationOrientation::Horizontal, "Horizontal"},
    }};
};

} // namespace game
