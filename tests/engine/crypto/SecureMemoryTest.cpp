/*
 * Checks that wiping overwrites memory with zeros in place, so a container keeps its length while
 * its contents are cleared.
 */
#include "engine/crypto/SecureMemory.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(SecureMemoryTest, WipesTheWholeContainerAndNothingElse) {
    std::string secret = "00112233445566778899aabbccddeeff";
    SecureMemory::Wipe(secret);
    EXPECT_EQ(secret, std::string(32, '\0'));

    std::array<uint32_t, 4> words{1, 2, 3, 4};
    // Eight bytes cover the first two words; 3 and 4 must survive.
    SecureMemory::Wipe(words.data(), 2 * sizeof(uint32_t));
    EXPECT_EQ(words, (std::array<uint32_t, 4>{0, 0, 3, 4}));
    SecureMemory::Wipe(words);
    EXPECT_EQ(words, (std::array<uint32_t, 4>{}));
    SecureMemory::Wipe(nullptr, 0); // nothing to wipe is no fault
}

} // namespace
} // namespace engine
