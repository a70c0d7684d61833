#pragma once
// Whether construction points build floors (NORMAL) or charge the fever shield (FEVER).

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class LevelMode {
    NORMAL = 0,
    FEVER = 1,
};

template <> struct EnumNames<LevelMode> {
    static constexpr std::array<std::pair<LevelMode, std::string_view>, 2> values{{
        {LevelMode::NORMAL, "NORMAL"},
        {LevelMode::FEVER, "FEVER"},
    }};
};

} // namespace game
