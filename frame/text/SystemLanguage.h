#pragma once
// Device and player languages, stored in the settings as the engine's integer codes. Only the
// codes the game names are listed; any other code read from a file is kept as it is.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class SystemLanguage {
    English = 10,
    French = 14,
    Unknown = 42,
};

template <> struct EnumNames<SystemLanguage> {
    static constexpr std::array<std::pair<SystemLanguage, std::string_view>, 3> values{{
        {SystemLanguage::English, "English"},
        {SystemLanguage::French, "French"},
        {SystemLanguage::Unknown, "Unknown"},
    }};
};

/// Codes outside the table are valid languages the game does not support.
template <> inline constexpr bool EnumIsOpen<SystemLanguage> = true;

} // namespace game
