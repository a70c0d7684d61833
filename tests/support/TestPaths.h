#pragma once
// Where the repository's files are, for tests that read their data or write screenshots into docs/.
// ctest passes the source folder in HG_SOURCE_DIR, so objects stay the same whatever the checkout.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace game::testing {

inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("HG_SOURCE_DIR");
    if (dir == nullptr || *dir == '\0')
        throw std::runtime_error("HG_SOURCE_DIR is not set: run the tests through ctest");
    return dir;
}

} // namespace game::testing
