#pragma once
// The medals and the maximum score of a level, in reward order.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class LevelRewardType {
    BRONZE = 0,
    SILVER = 1,
    GOLD = 2,
    MAXSCORE = 3,
    NONE = 4,
};

template <> struct EnumNames<LevelRewardType> {
    static constexpr std::array<std::pair<LevelRewardType, std::string_view>, 5> values{{
        {LevelRewardType::BRONZE, "BRONZE"},
        {LevelRewardType::SILVER, "SILVER"},
        {LevelRewardType::GOLD, "GOLD"},
        {LevelRewardType::MAXSCORE, "MAXSCORE"},
        {LevelRewardType::NONE, "NONE"},
    }};
};

} // namespace game
