#pragma once
// The kind of output the sound goes to, as reported at session start.

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class AudioDeviceType { UNKNOWN = 0, BLUETOOTH = 1, WIRED = 2, BUILTIN = 3 };

template <> struct EnumNames<AudioDeviceType> {
    static constexpr std::array<std::pair<AudioDeviceType, std::string_view>, 4> values{{
        {AudioDeviceType::UNKNOWN, "UNKNOWN"},
        {AudioDeviceType::BLUETOOTH, "BLUETOOTH"},
        {AudioDeviceType::WIRED, "WIRED"},
        {AudioDeviceType::BUILTIN, "BUILTIN"},
    }};
};

} // namespace game
