/*
 * Gives a test its own directory on disk and the file helpers to fill and inspect it. The
 * constructor creates only the root; subfolders appear when WriteFile first needs them.
 */
#include "tests/support/TempDataFolder.h"

#include "engine/core/Application.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game::testing {

TempDataFolder::TempDataFolder(const std::string& name, Kind kind) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("hg-" + name + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside the string itself, so root_ may take the pattern only after
    // this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    root_ = pattern;
    if (kind == Kind::Data)
        engine::Application::SetPersistentDataPath(data().string());
}

TempDataFolder::~TempDataFolder() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempDataFolder::Write(const std::string& relative, const std::string& text) const {
    WriteFile(root_ / relative, text);
}

std::string TempDataFolder::Read(const std::string& relative) const {
    return ReadFile(root_ / relative);
}

void TempDataFolder::WriteFile(const std::filesystem::path& path, const std::string& text) {
    // A bare file name has an empty parent path, which leaves nothing to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string TempDataFolder::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace game::testing
