#include "engine/core/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::string name = "the data folder " + folder.string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw Refused(name + " cannot be created: " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        throw Refused(name + " is not a folder");
    // Never through a link, never waited on: only a regular file of our own is locked.
    const std::filesystem::path file = folder / FILE_NAME;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw Refused(name + " cannot be written: " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw Refused(name + " cannot be written: " + file.string() + " is not a regular file");
    }
    int locked;
    do
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw Refused(name +
                          " is in use by another running game; end it first or give another --data-dir");
        throw Refused(name + " cannot be locked: " + std::strerror(error));
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace engine
