#pragma once
// Holds the data folder for one running game: the folder is created and a lock file in it opened
// for writing, which shows that the saves can be written, and locked, so that a second game on the
// same folder cannot write back the progress it loaded over the first one's. The lock belongs to
// the open file: it goes with the process, so one left by a game that has ended never blocks.

#include <filesystem>
#include <stdexcept>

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
    /// created or written, or another running game holds it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace engine
