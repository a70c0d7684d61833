#pragma once
// Enemy versions; the saboteur has Mk0 to Mk5, the other kinds Mk1 to Mk3.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class EnemyVersion {
    Mk0 = 0,
    Mk1 = 1,
    Mk2 = 2,
    Mk3 = 3,
    Mk4 = 4,
    Mk5 = 5,
};

template <> struct EnumNames<EnemyVersion> {
    static constexpr std::array<std::pair<EnemyVersion, std::string_view>, 6> values{{
        {EnemyVersion::Mk0, "Mk0"},
        {EnemyVersion::Mk1, "Mk1"},
        {EnemyVersion::Mk2, "Mk2"},
        {EnemyVersion::Mk3, "Mk3"},
        {EnemyVersion::Mk4, "Mk4"},
        {EnemyVersion::Mk5, "Mk5"},
    }};
};

} // namespace game
