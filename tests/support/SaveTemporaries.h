#pragma once
// The temporary files that unfinished saves of a file left beside it (engine::AtomicFile names them
// NAME.tmp.<unique part>), for tests of what a save leaves behind.

#include "engine/core/AtomicFile.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace game::testing {

inline std::vector<std::filesystem::path> SaveTemporaries(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + engine::AtomicFile::TEMPORARY_SUFFIX + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error))
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path());
    return found;
}

} // namespace game::testing
