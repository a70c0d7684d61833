#pragma once
// Where files go: the persistent data folder for the save files, and the files folder for the
// research session log (the external files folder when the platform has one).

#include <optional>
#include <string>

namespace game {

class AbstractFileAccess {
public:
    virtual ~AbstractFileAccess() = default;

    /// The platform's external files folder, or none.
    virtual std::optional<std::string> GetExternalFilesDir() = 0;
    /// GetExternalFilesDir() when there is one, else the persistent data folder.
    std::string GetFilesDir();
    /// The persistent data folder; the save files never move from it.
    std::string GetDataDir();
};

} // namespace game
