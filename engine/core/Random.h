#pragma once
// Seeded random numbers (PCG32), the same sequence on every machine for the same seed.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { InitState(seed); }

    void InitState(uint64_t seed);
    uint32_t NextUInt();
    /// A whole number in [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float Value();

    /// The current engine's generator.
    static Random& Instance();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

} // namespace engine
