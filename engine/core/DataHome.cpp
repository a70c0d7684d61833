/*
 * Tries the two environment variables and then the user database, and takes the first absolute
 * folder found.
 */
#include "engine/core/DataHome.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
std::optional<std::filesystem::path> UserDatabaseHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return std::nullopt;
    // pw_dir points into the local buffer, so the path has to copy it before the return.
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
    // A relative or empty value is ignored, as the base-directory rules say: saves must not move
    // with the folder the game was started from.
    auto absolute = [](const char* value) {
        return value != nullptr && value[0] == '/' ? std::optional<std::filesystem::path>(value)
                                                   : std::nullopt;
    };
    if (std::optional<std::filesystem::path> xdg = absolute(std::getenv("XDG_DATA_HOME")))
        return *xdg;
    if (std::optional<std::filesystem::path> home = absolute(std::getenv("HOME")))
        return *home / ".local" / "share";
    // A lookup that was set replaces the database altogether: when it returns none, the database
    // is not asked.
    if (std::optional<std::filesystem::path> home = Lookup() ? Lookup()() : UserDatabaseHome();
        home && home->is_absolute())
        return *home / ".local" / "share";
    return std::nullopt;
}

} // namespace engine
