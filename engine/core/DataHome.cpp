#include "engine/core/DataHome.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
std::optional<std::filesystem::path> UserDatabaseHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return std::nullopt;
    return std::filesystem::path(found->pw_dir);
}

DataHome::HomeLookup& Lookup() {
    static DataHome::HomeLookup lookup;
    return lookup;
}
} // namespace

void DataHome::SetUserDatabaseHome(HomeLookup lookup) {
    Lookup() = std::move(lookup);
}

std::optional<std::filesystem::path> DataHome::Folder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share";
    if (std::optional<std::filesystem::path> home = Lookup() ? Lookup()() : UserDatabaseHome())
        return *home / ".local" / "share";
    return std::nullopt;
}

} // namespace engine
