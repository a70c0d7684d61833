#pragma once
// The grade of a rhythmic performance score, from the worst to the best.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class PerformanceGrade {
    MISS = 0,
    BAD = 1,
    GOOD = 2,
    GREAT = 3,
    PERFECT = 4,
};

template <> struct EnumNames<PerformanceGrade> {
    static constexpr std::array<std::pair<PerformanceGrade, std::string_view>, 5> values{{
        {PerformanceGrade::MISS, "MISS"},
        {PerformanceGrade::BAD, "BAD"},
        {PerformanceGrade::GOOD, "GOOD"},
        {PerformanceGrade::GREAT, "GREAT"},
        {PerformanceGrade::PERFECT, "PERFECT"},
    }};
};

} // namespace game
