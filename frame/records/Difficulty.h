#pragma once
// A stage of a level; None stands for no stage (descriptions have no difficulty folder).

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class Difficulty {
    Training = 0,
    Easy = 1,
    Medium = 2,
    Hard = 3,
    None = 4,
};

template <> struct EnumNames<Difficulty> {
    static constexpr std::array<std::pair<Difficulty, std::string_view>, 5> values{{
        {Difficulty::Training, "Training"},
        {Difficulty::Easy, "Easy"},
        {Difficulty::Medium, "Medium"},
        {Difficulty::Hard, "Hard"},
        {Difficulty::None, "None"},
    }};
};

} // namespace game
