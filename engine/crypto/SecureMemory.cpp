/*
 * Overwrites a buffer through OPENSSL_cleanse; a null pointer or zero size does nothing.
 */
#include "engine/crypto/SecureMemory.h"

#include <openssl/crypto.h>

namespace engine {

void SecureMemory::Wipe(void* data, size_t size) {
    if (data != nullptr && size > 0)
        OPENSSL_cleanse(data, size);
}

} // namespace engine
