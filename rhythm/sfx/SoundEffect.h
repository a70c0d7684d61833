#pragma once
// Effects an enemy can put on the music for a while (see AudioManager::ApplySoundEffect).

#include "frame/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class SoundEffect { LOWPASS = 0, HIGHPASS = 1, CHORUS = 2, REVERB = 3, ECHO = 4, OFFBEAT = 5 };

template <> struct EnumNames<SoundEffect> {
    static constexpr std::array<std::pair<SoundEffect, std::string_view>, 6> values{{
        {SoundEffect::LOWPASS, "LOWPASS"},
        {SoundEffect::HIGHPASS, "HIGHPASS"},
        {SoundEffect::CHORUS, "CHORUS"},
        {SoundEffect::REVERB, "REVERB"},
        {SoundEffect::ECHO, "ECHO"},
        {SoundEffect::OFFBEAT, "OFFBEAT"},
    }};
};

} // namespace game
