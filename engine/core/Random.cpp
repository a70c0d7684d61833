/*
 * Advances a 64-bit state by multiply and add, and scrambles the old state into 32 bits, from
 * which the ranged and fractional draws are made.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void Random::InitState(uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // When rot is 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform.
    uint32_t threshold = (0u - span) % span;
    // For a span of 6 the threshold is 4: dropping the draws 0 to 3 leaves 4294967292 values, a
    // multiple of 6.
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Value() {
    // 24 bits fit a float exactly, and the largest draw gives 16777215 / 16777215 = 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Instance() {
    return Engine::Current().random();
}

} // namespace engine
