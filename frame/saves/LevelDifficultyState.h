/*
 * Defines the progress states of a stage and the text name paired with each one.
 */
#pragma once
// How far the player got with one stage of a level.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class LevelDifficultyState {
    Locked = 0,
    Unlocked = 1,
    Shown = 2,
    Started = 3,
    Completed = 4,
};

// The array size is written out, so a new state needs its own pair here and a larger count.
template <> struct EnumNames<LevelDifficultyState> {
    static constexpr std::array<std::pair<LevelDifficultyState, std::string_view>, 5> values{{
        {LevelDifficultyState::Locked, "Locked"},
        {LevelDifficultyState::Unlocked, "Unlocked"},
        {LevelDifficultyState::Shown, "Shown"},
        {LevelDifficultyState::Started, "Started"},
        {LevelDifficultyState::Completed, "Completed"},
    }};
};

} // namespace game
