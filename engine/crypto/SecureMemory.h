#pragma once
// Wiping secrets (keys, their hex text) so that the compiler cannot drop the writes as dead stores.

#include <cstddef>

namespace engine {

class SecureMemory {
public:
    static void Wipe(void* data, size_t size);
    /// Any contiguous container: std::string, std::array, std::vector.
    template <class Bytes> static void Wipe(Bytes& bytes) {
        Wipe(bytes.data(), bytes.size() * sizeof(*bytes.data()));
    }
};

} // namespace engine
