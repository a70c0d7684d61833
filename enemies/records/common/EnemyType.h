/*
 * Numbers the enemy kinds and ties each to its text name in a compile-time table.
 */
#pragma once
// The enemy kinds.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class EnemyType {
    Horlobomb = 0,
    Sniffer = 1,
    Dummy = 2,
    Desolderer = 3,
    Thief = 4,
    Zapper = 5,
    Saboteur = 6,
    None = 7,
};

// A new kind needs a row and a larger array size. A size beyond the rows still compiles, but adds
// an entry with value 0, Horlobomb, and an empty name.
template <> struct EnumNames<EnemyType> {
    static constexpr std::array<std::pair<EnemyType, std::string_view>, 8> values{{
        {EnemyType::Horlobomb, "Horlobomb"},
        {EnemyType::Sniffer, "Sniffer"},
        {EnemyType::Dummy, "Dummy"},
        {EnemyType::Desolderer, "Desolderer"},
        {EnemyType::Thief, "Thief"},
        {EnemyType::Zapper, "Zapper"},
        {EnemyType::Saboteur, "Saboteur"},
        {EnemyType::None, "None"},
    }};
};

} // namespace game
