#include "engine/core/DataFolderLock.h"

#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// What stands at a name that is not a regular file, as a refusal names it.
const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "something other than a file";
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, size_t longestName)
    : name_("the data folder " + folder.string()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw Refused(name_ + " cannot be created: " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        throw Refused(name_ + " is not a folder");
    // Never through a link, never waited on: only a regular file of our own is locked.
    const std::filesystem::path file = folder / FILE_NAME;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int error = errno;
        // A link, a folder or a socket at the lock's name is what refuses, not the folder.
        struct stat there {};
        const bool found = ::lstat(file.c_str(), &there) == 0;
        if (found && !S_ISREG(there.st_mode))
            Refuse(" cannot be locked: " + file.string() + " is " + KindOf(there.st_mode) +
                   ", not a regular file");
        // A lock file left by another user, or made read-only, refuses, not the folder.
        if (found)
            Refuse(" cannot be locked: " + file.string() + " cannot be opened for writing (" +
                   std::strerror(error) + "); remove it if no game is running");
        Refuse(std::string(" cannot be written: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        Refuse(std::string(" cannot be locked: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        Refuse(" cannot be locked: " + file.string() + " is " + KindOf(info.st_mode) +
               ", not a regular file");
    int locked;
    do
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            Refuse(" is in use by another running game; end it first or give another --data-dir");
        Refuse(std::string(" cannot be locked: ") + std::strerror(error));
    }
    ProveWritable(folder, longestName);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

void DataFolderLock::Refuse(const std::string& why) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    throw Refused(name_ + why);
}

void DataFolderLock::ProveWritable(const std::filesystem::path& folder, size_t longestName) {
    // An open lock proves only that its own file can be written: a folder made read-only after a
    // first run, or whose path leaves no room for the saves' longer temporary names, would take a
    // whole run whose every save then fails. So a file of the longest name is made and removed. It
    // is named as a temporary of the lock's, so that one a killed start left is removed by the next.
    const std::filesystem::path lock = folder / FILE_NAME;
    AtomicFile::RemoveLeftovers(lock);
    std::string probe =
        std::string(FILE_NAME) + AtomicFile::TEMPORARY_SUFFIX + "." + std::to_string(::getpid()) + "-probe";
    if (probe.size() < longestName)
        probe.resize(longestName, 'x');
    // Joined as the saves join their names to the folder.
    const std::string path = folder.string() + "/" + probe;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == ENAMETOOLONG)
            Refuse(" cannot be written: its path leaves no room for the names of the files the game "
                   "writes there (" +
                   std::to_string(longestName) + " characters): " + std::strerror(error));
        Refuse(std::string(" cannot be written: a new file cannot be made in it: ") + std::strerror(error));
    }
    ::close(fd);
    ::unlink(path.c_str());
}

} // namespace engine
