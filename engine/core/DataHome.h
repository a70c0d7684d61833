#pragma once
// Where the user's application data goes by default: $XDG_DATA_HOME, else ~/.local/share with the
// home folder from $HOME or, without it, the one the user database gives. Only absolute folders
// count; a relative or empty value is taken as not set. Never a shared temporary
// folder, whose names any local user can take first.

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

class DataHome {
public:
    /// What a start without a data folder says.
    static constexpr const char* MISSING =
        "no data folder: XDG_DATA_HOME and HOME are not set to absolute folders and the user database "
        "gives no home folder; set one of them or give --data-dir";

    /// The folder, or none when neither variable is set and the user has no home folder.
    static std::optional<std::filesystem::path> Folder();

    using HomeLookup = std::function<std::optional<std::filesystem::path>()>;
    /// Tests stand in for the user database's home folder of the user; null puts getpwuid back.
    static void SetUserDatabaseHome(HomeLookup lookup);
};

} // namespace engine
