#pragma once
// The kind of a typed value in the research log; a line shows the name in lower case.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class SessionLogType {
    String = 0,
    Float = 1,
    Int = 2,
    Bool = 3, // never written
    Json = 4,
};

template <> struct EnumNames<SessionLogType> {
    static constexpr std::array<std::pair<SessionLogType, std::string_view>, 5> values{{
        {SessionLogType::String, "string"},
        {SessionLogType::Float, "float"},
        {SessionLogType::Int, "int"},
        {SessionLogType::Bool, "bool"},
        {SessionLogType::Json, "json"},
    }};
};

} // namespace game
