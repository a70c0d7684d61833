#include "engine/core/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

bool IsOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// A descriptor on nothing for `fd`: /dev/null, or one end of a pipe whose other end is closed.
int OpenNothing(int fd) {
    const int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) | O_NOCTTY);
    if (opened >= 0)
        return opened;
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const int kept = fd == STDIN_FILENO ? ends[0] : ends[1];
    ::close(fd == STDIN_FILENO ? ends[1] : ends[0]);
    return kept;
}

} // namespace

void StandardStreams::OpenClosed() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (IsOpen(fd))
            continue;
        const int opened = OpenNothing(fd);
        if (opened < 0 || opened == fd)
            continue;
        ::dup2(opened, fd);
        ::close(opened);
    }
}

} // namespace engine
