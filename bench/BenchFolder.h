#pragma once
// A temporary folder for one benchmark run (the game's data folder lives in it), removed with it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench {

struct BenchFolder {
    /// `name` goes into the folder's name under the system's temporary folder.
    explicit BenchFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("hg-bench-" + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path path;
};

} // namespace bench
