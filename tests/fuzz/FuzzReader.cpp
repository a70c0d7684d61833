// A libFuzzer target for one reader of outside input, chosen at build time by HG_FUZZ_READER.

#include "tests/fuzz/Readers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::fuzz::Host();
    game::fuzz::Feed(game::fuzz::Reader::HG_FUZZ_READER,
                     std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
