#pragma once
// Holds the data folder for one running game: the folder is created, a lock file in it opened for
// writing and locked, so that a second game on the same folder cannot write back the progress it
// loaded over the first one's, and a file of the longest name the game writes there is made and
// removed, which shows that the saves can be written. The lock belongs to the open file: it goes
// with the process, so one left by a game that has ended never blocks.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class DataFolderLock {
public:
    /// The lock file's name in the data folder.
    static constexpr const char* FILE_NAME = "instance.lock";

    /// Why a folder cannot be held; the message names the folder.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Creates `folder` and locks it for this object's life; throws Refused when it cannot be
    /// created or written, something other than a regular file stands at the lock's name, or
    /// another running game holds it. `longestName` is the length of the longest path, below the
    /// folder, that the game writes there (temporary names included): a file of a name that long
    /// must be creatable in it.
    explicit DataFolderLock(const std::filesystem::path& folder, size_t longestName = 0);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    /// Lets go of the lock file and throws Refused: the folder's name, then `why`.
    [[noreturn]] void Refuse(const std::string& why);
    void ProveWritable(const std::filesystem::path& folder, size_t longestName);

    std::string name_;
    int fd_ = -1;
};

} // namespace engine
