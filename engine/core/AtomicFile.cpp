#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

bool AtomicFile::WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void AtomicFile::SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

// A name no other write of this process or another one is using: the process, a count and the clock.
std::string UniqueSuffix() {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1)) + "-" +
           std::to_string(static_cast<unsigned long long>(now) % 1000000007ull);
}

} // namespace

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& file,
                                               const std::vector<std::string_view>& parts,
                                               const std::function<void()>& betweenParts) {
    std::string temporary;
    int fd = -1;
    // O_EXCL with O_NOFOLLOW: an existing file or a link at the name is never opened, only skipped.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = file.string() + TEMPORARY_SUFFIX + "." + UniqueSuffix();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return std::string("create: ") + std::strerror(errno);
    auto fail = [&](const char* step, int error, bool open) -> std::optional<std::string> {
        if (open)
            ::close(fd);
        ::unlink(temporary.c_str());
        return std::string(step) + ": " + std::strerror(error);
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!WriteAll(fd, parts[i]))
            return fail("write", errno, true);
        if (i == 0 && betweenParts)
            betweenParts();
    }
    if (::fsync(fd) != 0)
        return fail("flush", errno, true);
    if (::close(fd) != 0)
        return fail("close", errno, false);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail("rename", errno, false);
    SyncFolder(file);
    return std::nullopt;
}

} // namespace engine
