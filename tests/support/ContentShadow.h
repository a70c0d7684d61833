#pragma once
// A content root that is another one but for one file: a folder of links to the real root's
// entries, with nothing at `relative`, for a test to put a damaged file (or a pipe, a folder) there
// without copying the whole content.

#include <filesystem>
#include <functional>

namespace game::testing {

inline void ShadowContentExcept(const std::filesystem::path& real, const std::filesystem::path& shadow,
                                const std::filesystem::path& relative) {
    namespace fs = std::filesystem;
    std::function<void(const fs::path&)> mirror = [&](const fs::path& folder) {
        fs::create_directories(shadow / folder);
        for (const auto& entry : fs::directory_iterator(real / folder)) {
            const fs::path inner = folder / entry.path().filename();
            if (inner == relative)
                continue;
            if (relative.string().starts_with(inner.string() + "/"))
                mirror(inner);
            else
                fs::create_symlink(entry.path(), shadow / inner);
        }
    };
    mirror("");
}

} // namespace game::testing
