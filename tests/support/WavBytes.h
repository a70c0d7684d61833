#pragma once
// The bytes of a mono 16-bit PCM WAV file, for tests that write their own sounds.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace game::testing {

/// A mono 16-bit WAV of `samples` (each in -1..1) at `rate` frames a second.
inline std::string WavBytes(const std::vector<float>& samples, int rate) {
    std::string out;
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    for (float s : samples)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f))));
    return out;
}

} // namespace game::testing
